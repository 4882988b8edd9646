// Whole builds of generated projects with the compiler next to this program,
// each set against a plain read-and-tokenize pass over the same files.
//
//   bench_build [SIZE...] [-r RUNS]
//
// SIZE is a line count (100k, 1.6M, 250000) or "all" for 100k, 200k, 400k,
// 800k and 1.6M; the default is 100k. Each size runs RUNS times (default 3)
// and the best of each column is printed. The build runs as its own process
// on one thread (";threads=1"), and again on BENCH_THREADS threads (default
// 8; its wall time is the "wall N" column, whose output must equal the
// one-thread output byte for byte), and the tokenize pass in a forked child,
// so neither the pass nor an earlier size raises the build's peak memory;
// the bench itself stays small (its own peak is printed, the floor of the
// peak column). BENCH_KEEP=1 keeps the last project and its output.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folder of the running program, taken from the /proc link and cut before the last '/'. readlink
// writes no terminating zero, so the string is built from the returned length; on failure the
// current folder stands in.
std::string exeDir() {
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    std::string p(buf.data(), n);
    return p.substr(0, p.rfind('/'));
}

// One class: a constructor, methods, an accessor pair and a static method;
// every fifth class extends the one before it.
std::string classText(int pkg, int i, int perPackage) {
    const std::string name = "C" + std::to_string(i);
    std::string s = "package pkg" + std::to_string(pkg) + "\n{\n";
    // Classes form chains of five: C0 stands alone, C1 to C4 each extend the one before, C5 starts
    // again. The package test keeps a base class in the same package, as the text has no imports.
    const bool extends = i % 5 != 0 && i % perPackage != 0;
    s += "\tpublic class " + name + (extends ? " extends C" + std::to_string(i - 1) : "") + "\n\t{\n";
    s += "\t\tpublic function " + name + "()\n\t\t{\n\t\t\tthis._value = " + std::to_string(i) + ";\n\t\t}\n\n";
    for (int m = 0; m < 4; ++m) {
        s += "\t\tpublic function method" + std::to_string(m) + "_" + std::to_string(i) + "(a, b)\n\t\t{\n";
        s += "\t\t\tif (a > b)\n\t\t\t{\n\t\t\t\treturn a - b + this._value;\n\t\t\t}\n";
        s += "\t\t\treturn (a + b) * " + std::to_string(m + 1) + ";\n\t\t}\n\n";
    }
    s += "\t\tpublic function get value()\n\t\t{\n\t\t\treturn this._value;\n\t\t}\n\n";
    s += "\t\tpublic function set value(v)\n\t\t{\n\t\t\tthis._value = v;\n\t\t}\n\n";
    s += "\t\tpublic static function make" + std::to_string(i) + "(n)\n\t\t{\n\t\t\treturn n + 1;\n\t\t}\n";
    s += "\t}\n}\n";
    return s;
}

struct Project {
    fs::path dir;
    long lines = 0;
    long bytes = 0;
    std::vector<std::string> files;
};

// Classes are added until the project holds at least `targetLines`; the same
// target always gives the same files.
Project writeProject(const fs::path& dir, long targetLines) {
    Project p;
    p.dir = dir;
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    const std::string main =
        "package\n{\n\tpublic class Main\n\t{\n\t\tpublic function Main()\n\t\t{\n\t\t\ttrace('start');\n\t\t}\n\t}\n}\n";
    const fs::path mainPath = dir / "src" / "Main.as";
    std::ofstream(mainPath, std::ios::binary) << main;
    p.files.push_back(mainPath.string());
    p.lines = std::count(main.begin(), main.end(), '\n');
    p.bytes = static_cast<long>(main.size());
    const int perPackage = 50;
    for (int i = 0; p.lines < targetLines; ++i) {
        const int pkg = i / perPackage;
        const fs::path f = dir / "src" / ("pkg" + std::to_string(pkg)) / ("C" + std::to_string(i) + ".as");
        if (i % perPackage == 0) fs::create_directories(f.parent_path());
        const std::string text = classText(pkg, i, perPackage);
        p.lines += std::count(text.begin(), text.end(), '\n');
        p.bytes += static_cast<long>(text.size());
        std::ofstream(f, std::ios::binary) << text;
        p.files.push_back(f.string());
    }
    std::ofstream(dir / "bench.as3proj", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project version=\"2\">\n  <classpaths>\n"
           "    <class path=\"src\" />\n  </classpaths>\n  <compileTargets>\n"
           "    <compile path=\"src\\Main.as\" />\n  </compileTargets>\n</project>\n";
    return p;
}

bool identStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '$'; }
bool identPart(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$'; }

// A plain lexer, independent of the compiler's: words, numbers, strings,
// comments skipped, any other character a token. It is the yardstick the
// build is set against, so it stays the same while the compiler changes.
long plainTokens(const char* s, size_t n) {
    long tokens = 0;
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (std::isspace(c)) {
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const char* end = static_cast<const char*>(memmem(s + i + 2, n - i - 2, "*/", 2));
            i = end ? static_cast<size_t>(end - s) + 2 : n;
        } else if (identStart(c)) {
            while (i < n && identPart(s[i])) ++i;
            ++tokens;
        } else if (std::isdigit(c)) {
            while (i < n && (identPart(s[i]) || s[i] == '.')) ++i;
            ++tokens;
        } else if (c == '"' || c == '\'') {
            for (++i; i < n && s[i] != c && s[i] != '\n'; ++i)
                if (s[i] == '\\') ++i;
            ++i;
            ++tokens;
        } else {
            ++i;
            ++tokens;
        }
    }
    return tokens;
}

struct Timing {
    double wall = 0;
    double cpu = 0;  // user + system of the child
    long peakKb = 0;
    int status = -1;
};

double cpuSeconds(const struct rusage& u) {
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs `child` in a forked process (its return value is the exit code) and
// waits for it.
template <class F>
Timing inChild(F child) {
    fflush(stdout);
    fflush(stderr);
    Timing t;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) return t;
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    t.cpu = cpuSeconds(usage);
    t.peakKb = usage.ru_maxrss;
    t.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return t;
}

// Reads every file into one reused buffer and tokenizes it.
Timing tokenizePass(const Project& p) {
    return inChild([&p] {
        std::string buf;
        long tokens = 0;
        for (const std::string& f : p.files) {
            std::ifstream in(f, std::ios::binary);
            in.seekg(0, std::ios::end);
            buf.resize(static_cast<size_t>(in.tellg()));
            in.seekg(0);
            in.read(&buf[0], static_cast<std::streamsize>(buf.size()));
            if (!in) return 2;
            tokens += plainTokens(buf.data(), buf.size());
        }
        return tokens > 0 ? 0 : 3;
    });
}

long outputBytes(const fs::path& dir) {
    long bytes = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) bytes += static_cast<long>(it->file_size(ec));
    return bytes;
}

// The whole build on `threads` threads, output written; it counts only if
// the compiler says so.
Timing buildPass(const Project& p, int threads) {
    fs::remove_all(p.dir / "bin");
    const std::string compiler = exeDir() + "/vellox";
    const std::string request =
        (p.dir / "bench.as3proj").string() + ";oskel=false;outalllib=true;threads=" + std::to_string(threads);
    const std::string log = (p.dir / "build.log").string();
    Timing t = inChild([&] {
        if (!freopen(log.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) return 127;
        execl(compiler.c_str(), compiler.c_str(), request.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    std::ifstream in(log, std::ios::binary);
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (t.status == 0 && out.find("Build success.") == std::string::npos) t.status = -2;
    if (t.status == 0 && outputBytes(p.dir / "bin") < p.bytes / 4) t.status = -3;  // classes left out
    if (t.status != 0) fprintf(stderr, "build of %ld lines failed (%d):\n%s\n", p.lines, t.status, out.c_str());
    return t;
}

void keepBest(Timing& best, const Timing& t) {
    if (t.status != 0) best.status = t.status;
    best.wall = std::min(best.wall, t.wall);
    best.cpu = std::min(best.cpu, t.cpu);
    best.peakKb = std::min(best.peakKb, t.peakKb);
}

// "100k", "1.6M", "250000".
long parseSize(const char* arg) {
    char* end = nullptr;
    const double v = std::strtod(arg, &end);
    double scale = 1;
    if (*end == 'k' || *end == 'K') scale = 1e3, ++end;
    else if (*end == 'm' || *end == 'M') scale = 1e6, ++end;
    if (end == arg || *end || v <= 0) return 0;
    return static_cast<long>(v * scale + 0.5);
}

// Every file below dir, by relative path, with its bytes.
std::vector<std::pair<std::string, std::string>> treeBytes(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        files.emplace_back(fs::relative(it->path(), dir).string(),
                           std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Row {
    long lines;
    Timing build;
    Timing many;  // the build on several threads
    Timing tokenize;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-r") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!strcmp(argv[i], "all")) {
            sizes.insert(sizes.end(), {100000, 200000, 400000, 800000, 1600000});
        } else if (long n = parseSize(argv[i])) {
            sizes.push_back(n);
        } else {
            fprintf(stderr, "usage: %s [SIZE...|all] [-r RUNS]   (SIZE in lines: 100k, 1.6M, ...)\n", argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes.push_back(100000);

    const bool keep = getenv("BENCH_KEEP") != nullptr;  // the last project stays for a look
    const int threads = getenv("BENCH_THREADS") ? std::max(1, std::atoi(getenv("BENCH_THREADS"))) : 8;
    const fs::path base = fs::temp_directory_path() / ("vellox_bench_" + std::to_string(getpid()));
    printf("best of %d runs; cpu = user + system seconds, wall = elapsed; ratio = build cpu / tokenize cpu\n", runs);
    const std::string manyWall = "wall " + std::to_string(threads);
    printf("%9s %10s %10s %10s %7s %12s %12s %10s %10s %8s %9s %7s\n", "lines", "build cpu", "build wall",
           manyWall.c_str(), "speedup", "lines/s cpu", "lines/s wall", "tok cpu", "tok wall", "ratio", "peak MiB",
           "status");
    std::vector<Row> rows;
    int failures = 0;
    for (long size : sizes) {
        const Project p = writeProject(base, size);
        Row row{p.lines, {}, {}, {}};
        bool same = true;
        for (int r = 0; r < runs; ++r) {
            const Timing tok = tokenizePass(p);
            const Timing build = buildPass(p, 1);
            const auto oneThread = r == 0 ? treeBytes(p.dir / "bin") : decltype(treeBytes(p.dir)){};
            const Timing many = buildPass(p, threads);
            if (r == 0) {
                same = !oneThread.empty() && treeBytes(p.dir / "bin") == oneThread;
                if (!same) fprintf(stderr, "the output on %d threads differs from the one-thread output\n", threads);
                row.tokenize = tok;
                row.build = build;
                row.many = many;
            } else {
                keepBest(row.tokenize, tok);
                keepBest(row.build, build);
                keepBest(row.many, many);
            }
        }
        const Timing& b = row.build;
        const Timing& t = row.tokenize;
        const bool ok = b.status == 0 && t.status == 0 && row.many.status == 0 && same;
        failures += !ok;
        printf("%9ld %10.3f %10.3f %10.3f %7.2f %12.0f %12.0f %10.3f %10.3f %8.1f %9.1f %7s\n", p.lines, b.cpu,
               b.wall, row.many.wall, b.wall / row.many.wall, p.lines / b.cpu, p.lines / b.wall, t.cpu, t.wall,
               b.cpu / t.cpu, b.peakKb / 1024.0, ok ? "ok" : "FAIL");
        rows.push_back(row);
        if (!keep) fs::remove_all(base);
    }

    // Linear growth keeps these per-100k figures flat from size to size.
    printf("\nper 100k lines:\n%9s %10s %10s %10s %10s %9s\n", "lines", "cpu s", "wall s", manyWall.c_str(),
           "tok cpu s", "MiB");
    double minCpu = 1e300, maxCpu = 0, minMib = 1e300, maxMib = 0;
    for (const Row& r : rows) {
        const double k = 1e5 / r.lines;
        const double cpu = r.build.cpu * k;
        const double mib = r.build.peakKb / 1024.0 * k;
        printf("%9ld %10.3f %10.3f %10.3f %10.3f %9.1f\n", r.lines, cpu, r.build.wall * k, r.many.wall * k,
               r.tokenize.cpu * k, mib);
        minCpu = std::min(minCpu, cpu), maxCpu = std::max(maxCpu, cpu);
        minMib = std::min(minMib, mib), maxMib = std::max(maxMib, mib);
    }
    if (rows.size() > 1) printf("spread (largest / smallest): cpu %.2f, MiB %.2f\n", maxCpu / minCpu, maxMib / minMib);

    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    printf("bench process peak %.1f MiB\n", self.ru_maxrss / 1024.0);
    return failures ? 1 : 0;
}
