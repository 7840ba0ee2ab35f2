#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads a fuzzer's bytes from the front: a few choices first, then the text under test.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    // One byte (0 when the input is used up).
    std::uint8_t Byte() {
        if (at >= size)
            return 0;
        return data[at++];
    }

    // A double from the next eight bytes, any bit pattern (NaN and infinities too).
    double Double() {
        std::uint8_t bytes[sizeof(double)] = {};
        for (std::uint8_t& b : bytes)
            b = Byte();
        double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // The next `count` bytes (fewer at the end) read as UTF-8.
    QString Text(std::size_t count) {
        const std::size_t taken = count < size - at ? count : size - at;
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(data + at), qsizetype(taken));
        at += taken;
        return text;
    }

    // Everything left, read as UTF-8 (invalid sequences become replacement characters).
    QString Rest() { return Text(size - at); }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};
