// End-to-end suite: every fixture below tests/e2e (a folder with an
// expected.txt, in a topic folder such as tests/e2e/exprs/exprs_e4x) is a
// small AS3 project that is compiled standalone (";oskel=false") and run
// under Node.js; what its trace calls print must equal the folder's
// expected.txt. Built again with TypeScript output, its ".ts" files must pass
// tsc. A fixture is known by its folder's name, which is unique.
//
// A folder holds one project file (*.as3proj, project.json or
// .actionScriptProperties, whose output folder must be bin), its sources,
// expected.txt, and optionally:
//   options.txt  the option string (default ";oskel=false"), and lines
//                "library=<folder>" (built with that folder as the Oskel
//                library; the option string then defaults to none) and
//                "shim=<file>" (a script run before the output), both
//                relative to the fixture folder
//   load.txt     the output files to run, one per line, relative to the
//                project's bin/h5/ folder (default: the main script)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using support::slurp;

const fs::path kFixtures = fs::path(VELLOX_SOURCE_DIR) / "tests" / "e2e";

// Every fixture as its name and folder, by name. The walk stops at a
// fixture; other folders (topics, the library stand-in) are searched. The
// faults of the listing are loud: without the fixtures folder, or after a
// failed walk, nothing is listed, which fails the suite as uninstantiated;
// two fixtures of one name stop the test program as a duplicate test name.
const std::vector<std::pair<std::string, fs::path>>& fixtures() {
    static const std::vector<std::pair<std::string, fs::path>> found = [] {
        std::vector<std::pair<std::string, fs::path>> list;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(kFixtures, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_directory() || !fs::exists(it->path() / "expected.txt")) continue;
            it.disable_recursion_pending();
            list.emplace_back(it->path().filename().string(), it->path());
        }
        if (ec) list.clear();  // a walk cut short lists nothing rather than a part
        std::sort(list.begin(), list.end());
        return list;
    }();
    return found;
}

std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    for (const auto& f : fixtures()) names.push_back(f.first);
    return names;
}

// The folder of the fixture name; empty when there is none.
fs::path fixtureFolder(const std::string& name) {
    for (const auto& f : fixtures())
        if (f.first == name) return f.second;
    return fs::path();
}

std::string trimLines(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        out += line + "\n";
    }
    while (!out.empty() && out.back() == '\n' && (out.size() < 2 || out[out.size() - 2] == '\n')) out.pop_back();
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

class EndToEnd : public ::testing::TestWithParam<std::string> {};

// A fixture copied to a temporary folder and built with its options and
// extra (appended to the option string).
struct Built {
    fs::path dir, project, shim;
    support::RunResult build;
};

Built buildFixture(const support::TempDir& tmp, const std::string& name, const std::string& extra = "") {
    Built b;
    const fs::path source = fixtureFolder(name);
    if (source.empty()) {
        b.build.err = "no fixture folder named " + name + " below " + kFixtures.string();
        return b;
    }
    b.dir = tmp.path() / name;
    fs::copy(source, b.dir, fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(b.dir)) {
        const std::string file = e.path().filename().string();
        if (e.path().extension() == ".as3proj" || file == "project.json" || file == ".actionScriptProperties")
            b.project = e.path();
    }
    if (b.project.empty()) {
        b.build.status = -1;
        b.build.err = "no project file in " + name;
        return b;
    }
    std::string options = ";oskel=false";
    fs::path library;
    if (fs::exists(b.dir / "options.txt")) {
        options.clear();
        bool haveOptions = false;
        for (const auto& l : lines(slurp(b.dir / "options.txt"))) {
            if (l.rfind("library=", 0) == 0) {
                // A copy, so that a build never writes into the source tree.
                library = tmp.path() / (name + ".library");
                fs::copy(source / l.substr(8), library, fs::copy_options::recursive);
            } else if (l.rfind("shim=", 0) == 0) {
                b.shim = source / l.substr(5);
            } else if (!haveOptions) {
                options = l;
                haveOptions = true;
            }
        }
    }
    std::vector<std::string> args{b.project.string() + options + extra};
    if (!library.empty()) args.push_back(library.string());
    b.build = support::runCompiler(args);
    return b;
}

TEST_P(EndToEnd, CompilesAndRuns) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir tmp("vellox_e2e");
    const Built b = buildFixture(tmp, GetParam());
    ASSERT_EQ(b.build.status, 0) << b.build.out << b.build.err;
    ASSERT_NE(b.build.out.find("Build success."), std::string::npos) << b.build.out;

    // Every written module is valid JavaScript.
    const fs::path outDir = b.dir / "bin" / "h5";
    for (const auto& e : fs::recursive_directory_iterator(outDir)) {
        if (e.path().extension() != ".js") continue;
        const support::RunResult check = support::checkScript(e.path());
        EXPECT_EQ(check.status, 0) << e.path() << "\n" << check.err;
    }

    std::vector<fs::path> load;
    if (!b.shim.empty()) load.push_back(b.shim);
    if (fs::exists(b.dir / "load.txt")) {
        for (const auto& l : lines(slurp(b.dir / "load.txt"))) load.push_back(outDir / l);
    } else {
        load.push_back(outDir / (b.project.stem().string() + ".max.js"));
    }
    const support::RunResult run = support::runScripts(load);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(trimLines(run.out), trimLines(slurp(b.dir / "expected.txt"))) << run.err;
}

// Every file below dir, by path relative to it, with its bytes.
std::map<std::string, std::string> treeBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = slurp(e.path());
    return files;
}

// Built on one thread and on several, plain and with TypeScript, a project
// gives the same files byte for byte and prints the same lines.
TEST(EndToEndThreads, OutputDoesNotDependOnTheThreadCount) {
    for (const char* name : {"driver_threads", "modules", "games2_towers", "files_encodings"}) {
        for (const char* ts : {"", ";ts=true;"}) {
            support::TempDir tmp("vellox_e2e_threads");
            const std::string one = std::string(ts) + ";threads=1";
            const Built a = buildFixture(tmp, name, one);
            ASSERT_EQ(a.build.status, 0) << name << ts << "\n" << a.build.out << a.build.err;
            const auto files = treeBytes(a.dir);
            for (const char* threads : {"8"}) {
                // Built at the same path: paths in the output match.
                fs::remove_all(a.dir);
                fs::remove_all(tmp.path() / (std::string(name) + ".library"));
                const std::string many = std::string(ts) + ";threads=" + threads;
                const Built b = buildFixture(tmp, name, many);
                EXPECT_EQ(b.build.status, 0) << name << ts;
                EXPECT_TRUE(treeBytes(b.dir) == files) << name << ts << " on " << threads << " threads";
                EXPECT_EQ(b.build.err, a.build.err) << name << ts;
                EXPECT_EQ(b.build.out, a.build.out) << name << ts;
            }
        }
    }
}

// Fixtures whose TypeScript output tsc does not accept, and why: each uses
// what AS3 allows and TypeScript rejects.
const std::map<std::string, const char*> kUntypable = {
    {"accessors", "Box writes this._size, a property it never declares"},
    {"classes_game", "Rock's constructor sets a field before its super call; TypeScript wants super first"},
    {"classes_super", "an interface used as a value (\"\" + IPart), which TypeScript has only as a type"},
    {"driver_threads", "constants that another file's unclosed DISBALEOUTCONST switch leaves out, read by name"},
    {"exprs_builtins", "arithmetic on strings, which AS3 converts"},
    {"games_tween", "a Number passed for a String parameter, which AS3 converts"},
    {"oskel_dictionary", "Dictionary keys that are objects; TypeScript indexes by string, number or symbol"},
    {"refs_stores", "a Number passed for a Boolean parameter, which AS3 converts"},
    {"scope_shadowing", "a field named constructor, which a TypeScript class cannot declare"},
    {"statics", "statics named name and length, which a TypeScript class cannot declare"},
    {"stores_typed", "a String added to a Number (n += s), which AS3 converts"},
    {"stmts_flow", "with statements, which TypeScript does not support"},
    {"stmts_foreach", "for-in keys typed int and Number, and arithmetic on String keys"},
};

// The TypeScript library behind an installed tsc, or "".
std::string typescriptLibrary() {
    const support::RunResult r = support::runCommand("readlink -f \"$(command -v tsc)\"");
    std::string bin = r.out;
    while (!bin.empty() && (bin.back() == '\n' || bin.back() == '\r')) bin.pop_back();
    if (r.status != 0 || bin.empty()) return std::string();
    const fs::path lib = fs::path(bin).parent_path().parent_path() / "lib" / "typescript.js";
    return fs::exists(lib) ? lib.string() : std::string();
}

// Checks the ".ts" files below each folder given as one program, as
// "tsc --noEmit --target es2020" does; the host's library files are read
// once for all. Prints "ok <folder>" or the folder and its errors.
const char* const kTypeCheck =
    "const ts=require(process.argv[1]),fs=require('fs'),path=require('path');"
    "const opts={noEmit:true,target:ts.ScriptTarget.ES2020,skipLibCheck:true};"
    "const base=ts.createCompilerHost(opts),libs=new Map();"
    "const host=Object.assign({},base,{getSourceFile(f,l,e){"
    "if(!path.basename(f).startsWith('lib.'))return base.getSourceFile(f,l,e);"
    "if(!libs.has(f))libs.set(f,base.getSourceFile(f,l,e));return libs.get(f);}});"
    "const walk=d=>fs.readdirSync(d,{withFileTypes:true}).flatMap(e=>e.isDirectory()?walk(path.join(d,e.name)):"
    "e.name.endsWith('.ts')?[path.join(d,e.name)]:[]);"
    "for(const d of process.argv.slice(2)){const p=ts.createProgram(walk(d).sort(),opts,host);"
    "const ds=ts.getPreEmitDiagnostics(p);if(!ds.length){console.log('ok '+d);continue;}"
    "console.log('fail '+d);for(const x of ds)console.log('  '+(x.file?path.relative(d,x.file.fileName)+': ':'')+"
    "ts.flattenDiagnosticMessageText(x.messageText,'\\n'));}";

// The TypeScript output of every fixture, with the build's declaration of
// the run-time names beside it, type-checks (one run of TypeScript for all,
// as tsc is slow to start).
TEST(EndToEndTs, FixturesTypeCheck) {
    ASSERT_FALSE(fixtures().empty()) << "no fixtures below " << kFixtures;
    for (const auto& u : kUntypable) EXPECT_FALSE(fixtureFolder(u.first).empty()) << "no fixture named " << u.first;
    const std::string lib = typescriptLibrary();
    if (lib.empty() || !support::haveNode()) GTEST_SKIP() << "tsc is not installed";
    support::TempDir tmp("vellox_e2e_ts");
    std::string cmd = "node -e " + support::quote(kTypeCheck) + " " + support::quote(lib);
    std::vector<std::string> checked;
    for (const std::string& name : fixtureNames()) {
        if (kUntypable.count(name)) continue;
        const Built b = buildFixture(tmp, name, ";ts=true;");
        EXPECT_EQ(b.build.status, 0) << name << "\n" << b.build.out << b.build.err;
        const fs::path root = b.dir / "bin" / "ts" / "src";
        EXPECT_TRUE(fs::exists(root / "vellox.d.ts")) << name;
        if (b.build.status != 0 || !fs::exists(root)) continue;
        cmd += " " + support::quote(root.string());
        checked.push_back(name);
    }
    const support::RunResult run = support::runCommand(cmd, true);
    for (const std::string& name : checked)
        EXPECT_TRUE(support::contains(run.out, "ok " + (tmp.path() / name / "bin" / "ts" / "src").string() + "\n"))
            << name << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EndToEnd, ::testing::ValuesIn(fixtureNames()),
                         [](const ::testing::TestParamInfo<std::string>& fixture) {
                             std::string name = fixture.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
