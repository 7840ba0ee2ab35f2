/*
 * Forks test children and passes bytes between them and the parent over pipes. StartingGate
 * collects one byte from each child on one pipe before releasing them all through another;
 * ReportPipe gathers records until the writing ends are closed.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

pid_t StartChild(const std::function<int()>& work) {
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child > 0)
        return child;
    try {
        // _exit skips the exit handlers and static destructors the child inherited, which belong
        // to the test program.
        _exit(work());
    } catch (...) {
        _exit(5);
    }
}

int WaitChild(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    // A child killed by SIGKILL (9) gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

namespace {

void ClosePair(int (&ends)[2]) {
    for (int& end : ends)
        if (end >= 0) {
            close(end);
            end = -1;
        }
}

} // namespace

StartingGate::StartingGate() {
    if (pipe(ready) != 0 || pipe(go) != 0)
        throw std::runtime_error("pipe failed");
}

StartingGate::~StartingGate() {
    ClosePair(ready);
    ClosePair(go);
}

bool StartingGate::ReadyAndWait() {
    char mark = 'r';
    return write(ready[1], &mark, 1) == 1 && read(go[0], &mark, 1) == 1;
}

bool StartingGate::Open(int children) {
    for (int i = 0; i < children; ++i) {
        char mark = 0;
        if (read(ready[0], &mark, 1) != 1)
            return false;
    }
    // One byte per child: each takes exactly one from the shared pipe, so three children need
    // "ggg".
    const std::string marks(std::size_t(children), 'g');
    return write(go[1], marks.data(), marks.size()) == ssize_t(marks.size());
}

ReportPipe::ReportPipe() {
    if (pipe(ends) != 0)
        throw std::runtime_error("pipe failed");
}

ReportPipe::~ReportPipe() {
    ClosePair(ends);
}

bool ReportPipe::Send(const void* data, std::size_t size) {
    return write(ends[1], data, size) == ssize_t(size);
}

void ReportPipe::CloseWriter() {
    if (ends[1] >= 0) {
        close(ends[1]);
        ends[1] = -1;
    }
}

std::string ReportPipe::ReadAll() {
    std::string bytes;
    char buffer[4096];
    // read returns 0 only when no process holds the writing end; without CloseWriter first, the
    // parent's own end would keep this waiting forever.
    for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, std::size_t(got));
    return bytes;
}
