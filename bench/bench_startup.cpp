// Start to first paint: the program, started on a data set made by an earlier
// start, against a bare Qt window with the same menus (startup_bare_window),
// started in turns (bare, program, bare, ...) so that both see the same
// machine. Medians of 11 pairs; beside the times, each side's processor time,
// resident memory and number of shared objects mapped when it first painted.
// ORVEL_BENCH_PROGRAM names another build of the program to time in its place.
#include "bench/bench_size.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct StartFigures {
    double milliseconds = 0;
    double cpuMilliseconds = 0; // on a processor, all threads: what a loaded machine changes least
    double residentMb = 0;
    int sharedObjects = 0;
};

double ResidentMb(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double CpuMilliseconds(pid_t pid) {
    double nanoseconds = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            nanoseconds += schedstat.readAll().split(' ').value(0).toDouble();
    }
    return nanoseconds / 1e6;
}

int SharedObjects(pid_t pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.indexOf(".so", slash) > 0)
            files.insert(line.mid(slash));
    }
    return static_cast<int>(files.size());
}

void EndChild(pid_t pid) {
    ::kill(pid, SIGTERM);
    for (int waited = 0; waited < 200; ++waited) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        ::usleep(50 * 1000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Starts the program and waits for its "painted" line; nothing when it ends or
// stays silent for a minute.
std::optional<StartFigures> TimeStart(const char* program, const QTemporaryDir& dir, const QString& runtimeDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 &&
            entry.rfind("ORVEL_WORK_DIR=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("HOME=" + dir.filePath(QStringLiteral("home")).toStdString());
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir.toStdString());
    env.push_back("ORVEL_WORK_DIR=" + dir.filePath(QStringLiteral("work")).toStdString());
    env.push_back("ORVEL_REPORT_FIRST_PAINT=1");
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string errors = dir.filePath(QStringLiteral("stderr.txt")).toStdString();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string received;
    std::optional<StartFigures> figures;
    while (true) {
        pollfd fd{out[0], POLLIN, 0};
        if (::poll(&fd, 1, 60000) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
        if (received.find("painted\n") != std::string::npos) {
            const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
            figures = StartFigures{elapsed.count(), CpuMilliseconds(pid), ResidentMb(pid), SharedObjects(pid)};
            break;
        }
    }
    ::close(out[0]);
    EndChild(pid);
    return figures;
}

template <typename Field> double Median(std::vector<StartFigures> runs, Field field) {
    std::sort(runs.begin(), runs.end(),
              [&](const StartFigures& a, const StartFigures& b) { return a.*field < b.*field; });
    return static_cast<double>(runs[runs.size() / 2].*field);
}

void BM_StartToFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    for (const char* sub : {"home", "run", "work"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    // A desktop session's runtime directory is in memory (/run/user/<uid>),
    // where the single-instance lock file's sync to disk costs nothing; on
    // the disk of the data set that sync alone took tens of milliseconds.
    QTemporaryDir memoryDir(QStringLiteral("/dev/shm/orvel-start-XXXXXX"));
    const QString runtimeDir = memoryDir.isValid() ? memoryDir.path() : dir.filePath(QStringLiteral("run"));
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const int pairs = BenchSize(11, 1);
    const QByteArray other = qgetenv("ORVEL_BENCH_PROGRAM");
    const char* program = other.isEmpty() ? ORVEL_PROGRAM : other.constData();
    for (auto _ : state) {
        // The first start makes the data set and both fill the font caches.
        if (!TimeStart(program, dir, runtimeDir) || !TimeStart(ORVEL_BARE_WINDOW, dir, runtimeDir)) {
            state.SkipWithError("a first start did not paint (see stderr.txt of the run)");
            return;
        }
        std::vector<StartFigures> bare;
        std::vector<StartFigures> ours;
        for (int i = 0; i < pairs; ++i) {
            const auto b = TimeStart(ORVEL_BARE_WINDOW, dir, runtimeDir);
            const auto p = TimeStart(program, dir, runtimeDir);
            if (!b || !p) {
                state.SkipWithError("a start did not paint");
                return;
            }
            bare.push_back(*b);
            ours.push_back(*p);
        }
        const double bareMs = Median(bare, &StartFigures::milliseconds);
        const double programMs = Median(ours, &StartFigures::milliseconds);
        state.SetIterationTime(programMs / 1000.0);
        state.counters["bare_ms"] = bareMs;
        state.counters["orvel_ms"] = programMs;
        state.counters["ratio"] = programMs / bareMs;
        state.counters["bare_cpu_ms"] = Median(bare, &StartFigures::cpuMilliseconds);
        state.counters["orvel_cpu_ms"] = Median(ours, &StartFigures::cpuMilliseconds);
        state.counters["cpu_ratio"] = state.counters["orvel_cpu_ms"] / state.counters["bare_cpu_ms"];
        state.counters["bare_rss_mb"] = Median(bare, &StartFigures::residentMb);
        state.counters["orvel_rss_mb"] = Median(ours, &StartFigures::residentMb);
        state.counters["bare_objects"] = Median(bare, &StartFigures::sharedObjects);
        state.counters["orvel_objects"] = Median(ours, &StartFigures::sharedObjects);
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
