// Mutation fuzzer for the compiler and the rewriter, meant to drive a
// sanitizer build (cmake -DVELLOX_SANITIZE=ON, target vellox_fuzz):
//
//   vellox_fuzz <vellox> <fixtures folder> <runs> [seed]
//
// Each run copies one project below the fixtures folder (tests/e2e), mutates
// its sources (bytes flipped, inserted, cut; UTF-16 or NUL bytes; quotes in
// regular expressions and XML text) and its file system (fifos named *.as,
// links out of the project, link cycles, links at output paths, read-only
// or missing output folders), then runs a build or a rewriter mode under a
// time limit. A run fails on a signal, a sanitizer report, a hang or a file
// outside the project that changed; the failing project is kept and named.
// Builds that say "Build success." but wrote a module Node.js rejects (of
// mutated, mostly broken, sources) are counted, and the first ten kept.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::mt19937 rng;

size_t pick(size_t n) { return n ? rng() % n : 0; }

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Run {
    int status;  // exit status; 128 + signal; 124 for a time-out
    std::string output;
};

Run run(const std::string& cmd) {
    Run r{-1, {}};
    FILE* p = popen((cmd + " 2>&1 </dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

const char* const kSnippets[] = {
    "/\"/g", "/'/", "<t>it's</t>", "\"", "'", "{", "}", "(", ")", "/*", "*/", "//", "? 1 : 0",
    "include \"missing.as\";", "__INCLUDESTR__(\"../../etc/hostname\")", "\\", "\r", "\0", "<a b='{x}'>",
    "function ", "super(", "class ", "package ", "import flash.events.MouseEvent;", "Vector.<",
};

void mutateText(std::string& t) {
    const int edits = 1 + static_cast<int>(pick(6));
    for (int e = 0; e < edits; ++e) {
        const size_t at = pick(t.size() + 1);
        switch (pick(5)) {
            case 0:
                if (!t.empty()) t[pick(t.size())] = static_cast<char>(rng());
                break;
            case 1: {
                const char* s = kSnippets[pick(sizeof kSnippets / sizeof *kSnippets)];
                t.insert(at, s, *s ? std::char_traits<char>::length(s) : 1);
                break;
            }
            case 2:
                t.erase(at, pick(40));
                break;
            case 3:
                if (!t.empty()) t.insert(at, t.substr(pick(t.size()), pick(80)));
                break;
            default:
                t.insert(at, std::string(1 + pick(200), "(?:"[pick(3)]));
        }
    }
}

std::string utf16(const std::string& t, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (unsigned char c : t) {
        out += little ? static_cast<char>(c) : '\0';
        out += little ? '\0' : static_cast<char>(c);
    }
    return out;
}

std::vector<fs::path> sources(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".as") out.push_back(e.path());
    return out;
}

// Mutates the project's file system; outside is a folder beside it that
// must stay as it is.
void mutateFiles(const fs::path& dir, const fs::path& outside) {
    std::vector<fs::path> files = sources(dir);
    if (files.empty()) return;
    const fs::path f = files[pick(files.size())];
    const fs::path folder = f.parent_path();
    std::error_code ec;
    switch (pick(9)) {
        case 0: mkfifo((folder / "Pipe.as").c_str(), 0644); break;
        case 1: fs::create_symlink(outside / "secret.as", folder / "Secret.as", ec); break;
        case 2: fs::create_directory_symlink(dir, folder / "loop", ec); break;
        case 3: fs::create_directory_symlink(outside, folder / "out", ec); break;
        case 4: spit(f, utf16(slurp(f), pick(2))); break;
        case 5:
            fs::create_directories(dir / "bin/h5", ec);
            fs::create_symlink(outside / "victim.js", dir / "bin/h5" / "runtime.json", ec);
            break;
        case 6:
            fs::create_directories(dir / "bin/h5", ec);
            chmod((dir / "bin/h5").c_str(), 0555);
            break;
        case 7: {
            std::string t = slurp(f);
            t.insert(pick(t.size() + 1), std::string(1 + pick(3), '\0'));
            spit(f, t);
            break;
        }
        default: fs::remove(f, ec); mkfifo(f.c_str(), 0644);
    }
}

// A copy of a project to look at later: files, folders and links as they
// are; a pipe or other special file is named in SPECIAL.txt instead, since
// copying one would stop (or block) the copy.
void keepCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    std::string special;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from, ec);
        const fs::file_status st = it->symlink_status(ec);
        if (fs::is_symlink(st)) {
            fs::copy_symlink(it->path(), target, ec);
            it.disable_recursion_pending();
        } else if (fs::is_directory(st)) {
            fs::create_directories(target, ec);
        } else if (fs::is_regular_file(st)) {
            fs::copy_file(it->path(), target, ec);
        } else {
            special += fs::relative(it->path(), from, ec).string() + "\n";
        }
        ec.clear();
    }
    if (!special.empty()) spit(to / "SPECIAL.txt", special);
}

std::string snapshot(const fs::path& dir) {
    std::string s;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) s += e.path().string() + "\n" + slurp(e.path()) + "\n";
    return s;
}

fs::path projectFile(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".as3proj" || name == "project.json" || name == ".actionScriptProperties")
            return e.path();
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: vellox_fuzz <vellox> <fixtures folder> <runs> [seed]\n");
        return 2;
    }
    const std::string vellox = fs::absolute(argv[1]).string();
    const fs::path fixtures = argv[2];
    const long runs = atol(argv[3]);
    const unsigned seed = argc > 4 ? static_cast<unsigned>(atol(argv[4])) : 1u;
    rng.seed(seed);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool node = system("node --version >/dev/null 2>&1") == 0;

    // Every project below the folder (fixtures sit in topic folders); a
    // project's own folders are not searched.
    std::vector<fs::path> seeds;
    std::error_code walk;
    for (auto it = fs::recursive_directory_iterator(fixtures, walk); !walk && it != fs::recursive_directory_iterator();
         it.increment(walk))
        if (it->is_directory() && !projectFile(it->path()).empty()) {
            seeds.push_back(it->path());
            it.disable_recursion_pending();
        }
    std::sort(seeds.begin(), seeds.end());
    if (seeds.empty()) {
        fprintf(stderr, "no projects in %s\n", fixtures.c_str());
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("vellox_fuzz_" + std::to_string(getpid()));
    const std::string env = "ASAN_OPTIONS=detect_leaks=0:exitcode=99 UBSAN_OPTIONS=halt_on_error=1:exitcode=98 ";

    long failures = 0, builds = 0, rewrites = 0, successes = 0, rejected = 0;
    for (long i = 0; i < runs; ++i) {
        std::error_code ec;
        fs::remove_all(work, ec);
        const fs::path dir = work / "p", outside = work / "outside";
        fs::create_directories(outside);
        spit(outside / "secret.as", "package { public class Secret {} }");
        spit(outside / "victim.js", "keep");
        fs::copy(seeds[pick(seeds.size())], dir, fs::copy_options::recursive);
        for (const fs::path& f : sources(dir))
            if (pick(3) == 0) {
                std::string t = slurp(f);
                mutateText(t);
                spit(f, t);
            }
        if (pick(2)) mutateFiles(dir, outside);
        const std::string before = snapshot(outside);

        std::string cmd, what;
        const size_t mode = pick(8);
        if (mode < 5) {
            ++builds;
            what = "build";
            cmd = env + "timeout 30 " + quote(vellox) + " " + quote(projectFile(dir).string() + ";oskel=false");
        } else {
            ++rewrites;
            const char* modes[] = {"/C", "/F", "/l/"};
            const std::string m = modes[mode - 5];
            std::string arg = m;
            if (m == "/l/") {
                spit(work / "links.txt", "Main\ngame.Helper\n");
                arg += (work / "links.txt").string();
            }
            what = "rewrite " + m;
            cmd = env + "timeout 30 " + quote(vellox) + " " + quote((dir / "src").string()) + " " + quote(arg);
        }
        const Run r = run(cmd);
        std::string fault;
        if (r.status == 124)
            fault = "hang";
        else if (r.status >= 128)
            fault = "signal " + std::to_string(r.status - 128);
        else if (r.status == 99 || r.status == 98 || r.output.find("runtime error:") != std::string::npos ||
                 r.output.find("AddressSanitizer") != std::string::npos)
            fault = "sanitizer report";
        else if (snapshot(outside) != before)
            fault = "a file outside the project changed";
        else if (what == "build" && r.output.find("Build success.") != std::string::npos) {
            ++successes;
            bool bad = false;
            if (node)
                for (const auto& e : fs::recursive_directory_iterator(dir / "bin", ec))
                    if (e.path().extension() == ".js" && !bad)
                        bad = run("node --check " + quote(e.path().string())).status != 0;
            if (bad && ++rejected <= 10) {
                const fs::path keep = fs::temp_directory_path() / ("vellox_fuzz_rejected_" + std::to_string(seed) +
                                                                   "_" + std::to_string(i));
                keepCopy(dir, keep);
                printf("run %ld: Build success. with a module Node.js rejects; kept in %s\n", i, keep.c_str());
            }
        }
        chmod((dir / "bin/h5").c_str(), 0755);
        if (!fault.empty()) {
            ++failures;
            const fs::path keep = fs::temp_directory_path() / ("vellox_fuzz_fail_" + std::to_string(seed) + "_" +
                                                               std::to_string(i));
            fs::remove_all(keep, ec);
            fs::rename(work, keep, ec);
            printf("run %ld (%s): %s; kept in %s\n%s\n", i, what.c_str(), fault.c_str(), keep.c_str(),
                   r.output.substr(0, 2000).c_str());
            fflush(stdout);
        }
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    printf("%ld runs (%ld builds, %ld of them successful, %ld with a module Node.js rejects; %ld rewriter runs), "
           "seed %u: %ld failed\n",
           runs, builds, successes, rejected, rewrites, seed, failures);
    return failures ? 1 : 0;
}
