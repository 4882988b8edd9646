// Tokenizing a generated AS3 source of about 10 MB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Parse.h"
#include "Token.h"
#include "ScriptFile.h"
#include "tokenizer.h"

namespace {

// One class with a mix of what real sources hold: documentation comments,
// typed members, loops, calls on member chains, strings, a regular
// expression, an XML literal, typed vectors and ||=.
std::string classText(int n) {
    const std::string id = std::to_string(n);
    std::string s;
    s += "\t/**\n\t * Player view number " + id + ": draws the sprite and follows the model.\n";
    s += "\t * @see gen.views.BaseView\n\t */\n";
    s += "\tpublic class PlayerView" + id + " extends BaseView implements IUpdatable {\n\n";
    s += "\t\tprivate static const DEFAULT_NAMES:Vector.<String> = new Vector.<String>();\n";
    s += "\t\t[Bindable] public var currentScore:int = 0;\n";
    s += "\t\tprotected var _velocity:Point = new Point(0, 0);\n";
    s += "\t\tprivate var _listeners:Array = [];\n\n";
    for (int m = 0; m < 8; ++m) {
        const std::string k = std::to_string(m);
        s += "\t\t/**\n\t\t * Updates the state for step " + k + ".\n";
        s += "\t\t * @param deltaTime seconds since the last frame\n\t\t */\n";
        s += "\t\tpublic function updateStep" + k + "(deltaTime:Number, options:Object = null):String {\n";
        s += "\t\t\tvar description:String = \"step " + k + " of \" + this.name + ' at ' + deltaTime;\n";
        s += "\t\t\tfor (var index:int = 0; index < this._listeners.length; index++) {\n";
        s += "\t\t\t\tif (this._listeners[index] === null || index % 2 != 0) continue;\n";
        s += "\t\t\t\tdescription += this._listeners[index].toString() + \", \";\n";
        s += "\t\t\t}\n\n";
        s += "\t\t\t// keep the sprite inside the stage\n";
        s += "\t\t\tif (this._velocity.x > MAX_SPEED) { this._velocity.x = MAX_SPEED; }\n";
        s += "\t\t\tthis.x += this._velocity.x * deltaTime;\n";
        s += "\t\t\tvar pattern:RegExp = /^step[0-9/]+$/gi;\n";
        s += "\t\t\tcurrentScore ||= options != null ? options.score : 0;\n";
        s += "\t\t\tvar config:XML = <config level=\"" + k + "\"><name>{description}</name></config>;\n";
        s += "\t\t\tswitch (options.mode) {\n\t\t\t\tcase \"fast\": return description;\n";
        s += "\t\t\t\tdefault: break;\n\t\t\t}\n";
        s += "\t\t\treturn description.length > 40 ? description.substr(0, 40) : description;\n";
        s += "\t\t}\n\n";
    }
    s += "\t}\n";
    return s;
}

std::string source(size_t size) {
    std::string s = "package gen.views {\n\timport flash.display.Sprite;\n\timport flash.events.*;\n\n";
    for (int n = 0; s.size() < size; ++n) s += classText(n);
    s += "}\n";
    return s;
}

const std::string& sourceText() {
    static const std::string text = source(10u << 20);
    return text;
}

// One round: a fresh root, the whole text tokenized into it; only the
// tokenizing is timed.
size_t tokenizeOnce(benchmark::State* timed) {
    if (timed) timed->PauseTiming();
    if (!ScriptFile::find("/bench/Gen.as"))
        ScriptFile::LoadedFileMap["/bench/Gen.as"] = new ScriptFile("/bench/Gen.as", "");
    Parse* root = new Parse(nullptr, "", "/bench/Gen.as");
    std::string buf = sourceText();
    int pos = 0;
    int line = 0;
    if (timed) timed->ResumeTiming();
    root->parse(&buf[0], static_cast<int>(buf.size()), pos, line, nullptr);
    if (timed) timed->PauseTiming();
    size_t tokens = 0;
    std::vector<Token*> stack(root->childs.begin(), root->childs.end());
    while (!stack.empty()) {
        Token* t = stack.back();
        stack.pop_back();
        if (!t) continue;
        ++tokens;
        stack.insert(stack.end(), t->childs.begin(), t->childs.end());
    }
    if (timed) timed->ResumeTiming();
    return tokens;
}

void report(benchmark::State& state, size_t tokens) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sourceText().size()));
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["MB"] = static_cast<double>(sourceText().size()) / (1 << 20);
}

// As in a compile: tokens are never freed, every round fills fresh memory
// (the first touch of each page is part of the figure).
void BM_TokenizeTenMegabytes(benchmark::State& state) {
    size_t tokens = 0;
    for (auto _ : state) tokens = tokenizeOnce(&state);
    report(state, tokens);
}

// The tokenizer's own work: every round reuses the token storage of the
// round before.
void BM_TokenizeTenMegabytesWarm(benchmark::State& state) {
    size_t tokens = tokenizeOnce(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        reuseTokenStorageForBench();
        state.ResumeTiming();
        tokens = tokenizeOnce(&state);
    }
    report(state, tokens);
}

BENCHMARK(BM_TokenizeTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TokenizeTenMegabytesWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
