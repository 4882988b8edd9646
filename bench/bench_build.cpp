// Builds generated projects of growing size with the compiler next to this
// program and prints lines per second and peak memory for each.
//
//   bench_build [classes]   (default 3000; also runs a half and a quarter)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

struct Result {
    long lines = 0;
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// Writes a fresh project of the given size into dir, runs the compiler on it in a child process
// and measures that run. Whatever dir held before is deleted.
Result buildProject(const fs::path& dir, int classes) {
    Result r;
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    const int perPackage = 50;
    for (int i = 0; i < classes; ++i) {
        const int pkg = i / perPackage;
        const fs::path f = dir / "src" / ("pkg" + std::to_string(pkg)) / ("C" + std::to_string(i) + ".as");
        fs::create_directories(f.parent_path());
        const std::string text = classText(pkg, i, perPackage);
        for (char c : text) r.lines += c == '\n';
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the compiler starts.
        std::ofstream(f, std::ios::binary) << text;
    }
    const std::string main =
        "package\n{\n\tpublic class Main\n\t{\n\t\tpublic function Main()\n\t\t{\n\t\t\ttrace('start');\n\t\t}\n\t}\n}\n";
    std::ofstream(dir / "src" / "Main.as", std::ios::binary) << main;
    // The text of Main.as has ten line breaks.
    r.lines += 10;
    std::ofstream(dir / "bench.as3proj", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project version=\"2\">\n  <classpaths>\n"
           "    <class path=\"src\" />\n  </classpaths>\n  <compileTargets>\n"
           "    <compile path=\"src\\Main.as\" />\n  </compileTargets>\n</project>\n";

    const std::string compiler = exeDir() + "/vellox";
    const std::string request = (dir / "bench.as3proj").string() + ";oskel=false;outalllib=true";
    // Empties the buffer before fork; otherwise the child would inherit pending table text and
    // print it a second time.
    fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // _exit leaves without running the parent's exit handlers in the child. Status 127 means
        // that the output could not be redirected or the compiler could not be started.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execl(compiler.c_str(), compiler.c_str(), request.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child, so an earlier, larger run cannot raise the peak.
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = usage.ru_maxrss;
    // A compiler ended by a signal has no exit status and shows as -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int classes = argc > 1 ? std::atoi(argv[1]) : 3000;
    // The process id keeps runs at the same time in separate folders.
    const fs::path base = fs::temp_directory_path() / ("vellox_bench_" + std::to_string(getpid()));
    printf("%10s %10s %10s %14s %12s %8s\n", "classes", "lines", "seconds", "lines/second", "peak MiB", "status");
    // With 3000 this gives 750, 1500 and 3000 classes, one after the other in the same folder.
    for (int n : {classes / 4, classes / 2, classes}) {
        const Result r = buildProject(base, n);
        printf("%10d %10ld %10.3f %14.0f %12.1f %8d\n", n, r.lines, r.seconds, r.lines / r.seconds, r.peakKb / 1024.0,
               r.status);
        fflush(stdout);
    }
    fs::remove_all(base);
    return 0;
}
