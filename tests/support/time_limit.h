#pragma once
// Test support: a bound on how long a test may take. A read that would wait
// for ever (a named pipe without a writer, an endless device) ends the test
// binary (SIGALRM) instead of hanging it. The bound is far above what any
// test takes on any machine, loaded or not, so that only a hang reaches it.

#include <unistd.h>

namespace velmora::test {

struct TimeLimit {
    static constexpr unsigned seconds = 300;
    TimeLimit() { alarm(seconds); }
    ~TimeLimit() { alarm(0); }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;
};

} // namespace velmora::test
