#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

// Runs `copies` copies of the program as forked processes, each doing
// run(copy, startTogether) and handing back what it did through a pipe.
// startTogether() returns once every copy has connected and opened its
// tables, so that the copies' own clocks cover the same stretch of time: a
// copy that ran while the others were still connecting would count work done
// alone as work done side by side. A copy that threw, or whose answer did not
// arrive whole, is nullopt.
template <class Work>
std::vector<std::optional<Work>>
RunForkedCopies(int copies, const std::function<Work(int copy, const std::function<void()>&)>& run) {
    static_assert(std::is_trivially_copyable_v<Work>, "a copy's work goes through a pipe as bytes");
    std::vector<std::optional<Work>> done(static_cast<std::size_t>(copies));
    // Each copy writes a byte to ready once it is set up and then waits until
    // go is closed, which happens when every copy is ready.
    int ready[2];
    int go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0)
        return done;
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < copies; ++i) {
        int fds[2];
        if (::pipe(fds) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::close(ready[0]);
            ::close(go[1]);
            try {
                const Work work = run(i, [&] {
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);
                    char none = 0;
                    (void)!::read(go[0], &none, 1);
                });
                (void)!::write(fds[1], &work, sizeof work);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "copy %d: %s\n", i, e.what());
                // A failed copy must not keep the others waiting.
                const char byte = 0;
                (void)!::write(ready[1], &byte, 1);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        children.emplace_back(pid, fds[0]);
    }
    ::close(ready[1]);
    ::close(go[0]);
    for (std::size_t waiting = children.size(); waiting > 0; --waiting) {
        char byte = 0;
        if (::read(ready[0], &byte, 1) != 1)
            break; // every copy has ended
    }
    ::close(go[1]);
    ::close(ready[0]);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& [pid, fd] = children[i];
        Work work;
        if (::read(fd, &work, sizeof work) == sizeof work)
            done[i] = work;
        ::close(fd);
        ::waitpid(pid, nullptr, 0);
    }
    return done;
}
