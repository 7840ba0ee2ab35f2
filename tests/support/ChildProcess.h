#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Test programs that run the store in several processes on one database. No connection may
// be open in the parent while it forks: an engine's lock bookkeeping must not be inherited.

// Starts `work` in a child process that leaves with its result; an escaping exception must
// not carry the child back into the test program (it exits 5 then).
pid_t StartChild(const std::function<int()>& work);
// Waits for the child; its exit code, or 128 + the signal that ended it.
int WaitChild(pid_t child);

// Children that get ready (open their store), then start together when the parent says so.
class StartingGate {
public:
    StartingGate();
    ~StartingGate();
    StartingGate(const StartingGate&) = delete;
    StartingGate& operator=(const StartingGate&) = delete;

    // In a child: says it is ready and waits for the start; false when the parent is gone.
    bool ReadyAndWait();
    // In the parent, after starting `children`: waits until all are ready, then starts them.
    bool Open(int children);

private:
    int ready[2];
    int go[2];
};

// A pipe a child reports fixed-size records through; the parent reads them all once the
// child is gone.
class ReportPipe {
public:
    ReportPipe();
    ~ReportPipe();
    ReportPipe(const ReportPipe&) = delete;
    ReportPipe& operator=(const ReportPipe&) = delete;

    // In a child: sends one record whole (a pipe write up to PIPE_BUF is never split).
    bool Send(const void* data, std::size_t size);
    // In the parent, once no child writes any more: every byte sent.
    std::string ReadAll();
    // In the parent after forking: lets go of the writing end, so ReadAll meets the end.
    void CloseWriter();

private:
    int ends[2];
};
