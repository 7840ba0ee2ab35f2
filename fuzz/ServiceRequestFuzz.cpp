// Any request document through the store's request reader, every getter on the attribute
// names the services read. A getter either refuses (ServiceError) or answers a value that
// keeps its promise.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzRequire.h"
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/ServiceRequest.h"

#include <cmath>

namespace {

constexpr const char* kRoots[] = {"Params", "param", "Param"};
constexpr const char* kNames[] = {"lb",   "ztbh",   "id",      "fhzt",   "begindate", "enddate",
                                  "rq",   "qrrq",   "sgsl",    "sgje",   "jjdm",      "syr",
                                  "l_qc", "Action", "vc_fejb", "FundID", "Param"};

// Runs one getter and accepts a ServiceError as a valid outcome, provided it carries a negative
// status and a text. A broken Require inside the getter aborts the process instead of throwing, so
// it is not mistaken for a refusal.
template <class Getter> void Try(Getter getter) {
    try {
        getter();
    } catch (const ServiceError& error) {
        Require(error.status < 0 && !error.text.isEmpty());
    }
}

void ReadAll(const ServiceRequest& request, const char* name) {
    const bool has = request.Has(name);
    // Raw is checked without Try because its refusal has to agree with Has: it must answer for a
    // name that is present and throw for one that is not.
    try {
        request.Raw(name);
        Require(has);
    } catch (const ServiceError&) {
        Require(!has);
    }
    Try([&] {
        // Both bounds are allowed answers: -5 and 1000 pass, 1001 stops the fuzzer.
        const qint64 value = request.Int(name, -5, 1000);
        Require(value >= -5 && value <= 1000);
    });
    Try([&] {
        const double value = request.Number(name);
        Require(std::isfinite(value) && std::fabs(value) <= 1e15);
    });
    Try([&] {
        const QString date = request.Date(name);
        Require(date.size() == 8);
    });
    Try([&] {
        const QString text = request.Text(name, 20);
        Require(text.size() <= 20);
        // Control characters, those below 0x20 and 0x7f, must not come through in an answered
        // text.
        for (const QChar c : text)
            Require(c.unicode() >= 0x20 && c.unicode() != 0x7f);
    });
    Try([&] {
        const QList<int> ids = request.IdList(name);
        Require(!ids.isEmpty());
        for (const int id : ids)
            Require(id >= 0);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // The first byte picks the root modulo the array size, so bytes 0 and 3 both choose "Params".
    const char* root = kRoots[input.Byte() % std::size(kRoots)];
    const QString xml = input.Rest();
    try {
        const ServiceRequest request(xml, root);
        for (const char* name : kNames)
            ReadAll(request, name);
    } catch (const ServiceError& error) {
        Require(error.status < 0 && !error.text.isEmpty());
    }
    return 0;
}
