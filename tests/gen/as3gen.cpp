#include "as3gen.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <algorithm>
#include <set>

namespace as3gen {

std::string numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (d == 0) return "0";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    if (d < 0) return "-" + numberText(-d);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    const std::string sci(buf, r.ptr);
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int k = static_cast<int>(digits.size()), n = std::atoi(sci.c_str() + e + 1) + 1;
    if (k <= n && n <= 21) return digits + std::string(n - k, '0');
    if (0 < n && n <= 21) return digits.substr(0, n) + "." + digits.substr(n);
    if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + digits;
    std::string s = digits.substr(0, 1);
    if (k > 1) s += "." + digits.substr(1);
    return s + "e" + (n - 1 >= 0 ? "+" : "-") + std::to_string(std::abs(n - 1));
}

namespace {

double toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return m + 0.0;  // never -0
}
double toInt32(double d) {
    const double m = toUint32(d);
    return m >= 2147483648.0 ? m - 4294967296.0 : m;
}

// Static types; Any is *, Dyn is Object, Obj the base class of the program.
enum class Ty { Int, Uint, Num, Str, Bool, Arr, VecI, VecU, Obj, Fn, Any, Dyn };

bool isVector(Ty t) { return t == Ty::VecI || t == Ty::VecU; }
Ty elementOf(Ty t) { return t == Ty::VecI ? Ty::Int : t == Ty::VecU ? Ty::Uint : Ty::Any; }

bool numeric(Ty t) { return t == Ty::Int || t == Ty::Uint || t == Ty::Num; }

struct Object;
struct Closure;
struct Frame;
struct Value {
    Ty t = Ty::Any;  // runtime kind: Num, Str, Bool, Arr, Obj, Dyn, Fn, or Any for undefined
    double n = 0;
    std::string s;
    std::shared_ptr<std::vector<Value>> a;
    std::shared_ptr<Object> o;
    std::shared_ptr<Closure> f;
};
Value num(double d) {
    Value v;
    v.t = Ty::Num;
    v.n = d;
    return v;
}
Value str(std::string s) {
    Value v;
    v.t = Ty::Str;
    v.s = std::move(s);
    return v;
}
Value boolean(bool b) {
    Value v;
    v.t = Ty::Bool;
    v.n = b;
    return v;
}

struct Object {
    int cls = 0;  // 0 the base class, 1 the subclass
    std::map<std::string, Value> fields;
};

std::string text(const Value& v);
std::string joined(const std::vector<Value>& a, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < a.size(); ++i) out += (i ? sep : "") + (a[i].t == Ty::Any ? "" : text(a[i]));
    return out;
}
std::string text(const Value& v) {
    switch (v.t) {
        case Ty::Num: return numberText(v.n);
        case Ty::Str: return v.s;
        case Ty::Bool: return v.n ? "true" : "false";
        case Ty::Arr: return joined(*v.a, ",");
        case Ty::Any: return "undefined";
        default: return "[object Object]";
    }
}
double number(const Value& v) {
    if (v.t == Ty::Num || v.t == Ty::Bool) return v.n;
    if (v.t == Ty::Str) {
        // ECMAScript's ToNumber for the decimal texts this generator writes:
        // blanks around are dropped, and a blank text is 0.
        const size_t from = v.s.find_first_not_of(" \t\n\r"), to = v.s.find_last_not_of(" \t\n\r");
        if (from == std::string::npos) return 0;
        const std::string t = v.s.substr(from, to - from + 1);
        if (t.find_first_not_of("0123456789.eE+-") != std::string::npos) return NAN;
        char* end = nullptr;
        const double d = std::strtod(t.c_str(), &end);
        return *end ? NAN : d;
    }
    return NAN;
}
bool truthy(const Value& v) {
    if (v.t == Ty::Bool) return v.n != 0;
    if (v.t == Ty::Num) return !(v.n == 0 || std::isnan(v.n));
    if (v.t == Ty::Str) return !v.s.empty();
    return v.t != Ty::Any;
}
// The value a store into a variable of type t keeps.
Value coerce(Ty t, const Value& v) {
    if (t == Ty::Int) return num(toInt32(number(v)));
    if (t == Ty::Uint) return num(toUint32(number(v)));
    if (t == Ty::Num) return num(number(v));
    if (t == Ty::Bool) return boolean(truthy(v));
    return v;
}
Value defaultOf(Ty t) {
    if (t == Ty::Int || t == Ty::Uint) return num(0);
    if (t == Ty::Num) return num(NAN);
    if (t == Ty::Bool) return boolean(false);
    return Value{};
}

// ---- the program tree ----

enum class E {
    Lit, Var, Field, Static, ObjField, Bin, Un, Cond, Conv, Call, MCall, SuperCall, FCall, Index, Len, StrM,
    MathF, Join, ArrLit, VecLit, New, Closure, MethodRef, IncDec, DynGet, ObjLit, Is, ArrM, SelfCall, In
};
struct Expr;
using ExprP = std::shared_ptr<Expr>;
struct Expr {
    E k;
    Ty ty = Ty::Any;   // static type
    std::string name;  // variable, member, operator, function or class name
    std::string lit;   // literal text
    Value val;         // literal value
    std::vector<ExprP> kids;
    bool bare = false;  // member written without this. or the class name
    bool post = false;  // x++ rather than ++x
    int fn = -1;        // function (Call, StaticRef) or closure index
    std::vector<std::string> keys;  // object literal keys
};

enum class S { Assign, IncDec, Trace, If, Switch, For, ForIn, ForEach, While, Do, Break, Continue, Try, Throw,
               Return, Eval, Push };
struct Stmt;
using StmtP = std::shared_ptr<Stmt>;
using Block = std::vector<StmtP>;
struct Stmt {
    S k;
    std::string name;  // operator, loop variable, catch variable
    std::string label;
    ExprP target, e;
    Block body, other, fin;
    std::vector<std::pair<std::vector<int>, Block>> cases;  // labels (empty: default) and body
    std::vector<bool> caseBreak;
    int count = 0;  // loop passes
    bool hasFinally = false;
    bool post = false;
    std::string decl;  // "var name:T" when the loop head declares its variable
};

struct Param {
    std::string name;
    Ty ty;
    ExprP def;
};
struct Func {
    std::string name;  // "" for a constructor
    std::vector<Param> params;
    std::string rest;  // name of the rest parameter, or ""
    Ty ret = Ty::Int;
    std::vector<std::pair<std::string, ExprP>> locals;  // declarations at the top: name, initial value
    std::vector<Ty> localTypes;
    std::set<std::string> consts;  // locals declared const
    Block body;
    ExprP result;
    int cls = -1;  // -1 a static function of the program class, 0 base class, 1 subclass
    bool isStatic = true;
    ExprP superArgs;  // subclass constructor: the super(...) call's arguments as an ArrLit
};

struct Member {
    std::string name;
    Ty ty;
    ExprP init;  // literal, or null
};

// A Function-typed local: what it calls.
struct Sig {
    std::vector<Ty> params;
    Ty ret;
};

struct Var {
    std::string name;
    Ty ty;
    bool readonly = false;
    int sig = -1;
};

struct Tree {
    std::string g, a, b;            // class names: program, base, subclass
    std::vector<Member> statics;    // of the program class
    std::vector<Member> fields[2];  // of the base class and the subclass
    Ty pTy = Ty::Num;               // type of the base class's accessor p
    std::vector<Func> funcs;        // static functions of the program class; the last is run()
    std::vector<Func> closures;
    Func ctor[2], calc[2], describe[2], twice;
    bool overrides[2] = {false, false};  // the subclass overrides calc, describe
    bool overridesGetter = false;        // the subclass's get p() gives super.p + 10
    std::vector<Sig> sigs;
};

// ---- random choices (the same on every platform) ----

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[below(static_cast<int>(v.size()))]; }

private:
    uint64_t s_;
};

// The case labels of a switch on a String, for the labels -1 to 4.
const std::vector<std::string> kSwitchTexts = {"a", "", "ab", "x y", "Zed", "12"};

const std::vector<std::string> kWords = {"dynamic", "final", "native", "override", "static",
                                         "namespace", "get", "set", "each", "include"};

struct Reject {};  // the program meets a case whose AS3 meaning is not certain, or a switched-off one
struct Thrown {
    std::string message;
};

// ---- generation ----

struct Ctx {
    std::vector<Var> vars;
    int cls = -1;            // -1 program class, 0/1 method of that class
    bool isStatic = true;
    int maxCall = 0;         // static functions below this index may be called
    int loops = 0;
    std::vector<std::string> labels;
    std::set<std::string> frozen;  // collections iterated by an enclosing loop
    bool inSwitch = false;
    bool inClosure = false;  // this is not the instance in a function expression
    Ty ret = Ty::Any;        // return type of a function that may return early; Any for none
    int* counter = nullptr;  // numbering of fresh locals
    Func* func = nullptr;
};

class Gen {
public:
    Gen(const std::string& name, uint64_t seed, const Features& f) : rng_(seed), f_(f) {
        t_.g = name;
        t_.a = name + "A";
        t_.b = name + "B";
    }
    Tree& tree() { return t_; }
    void build();

private:
    Rng rng_;
    Features f_;
    Tree t_;

    ExprP node(E k, Ty ty, std::string name = "", std::vector<ExprP> kids = {}) {
        auto e = std::make_shared<Expr>();
        e->k = k;
        e->ty = ty;
        e->name = std::move(name);
        e->kids = std::move(kids);
        return e;
    }
    ExprP intLit(double v, bool hex = false) {
        auto e = node(E::Lit, Ty::Int);
        e->val = num(v);
        char buf[32];
        if (hex && v >= 0) {
            snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
            e->lit = buf;
        } else {
            e->lit = numberText(v);
        }
        return e;
    }
    ExprP lit(Ty t);
    // The keys of object literals: declaration-only words when they are switched on.
    std::vector<std::string> objectKeys() const {
        if (f_.wordsAsNames) return {kWords[1], kWords[4], kWords[7]};
        return {"x", "y", "name"};
    }
    // A constant of the host: int.MAX_VALUE, Math.PI, ...
    ExprP named(Ty t, const std::string& name) {
        static const std::map<std::string, double> values = {
            {"int.MAX_VALUE", 2147483647.0}, {"int.MIN_VALUE", -2147483648.0}, {"uint.MAX_VALUE", 4294967295.0},
            {"Math.PI", M_PI}, {"Number.MAX_VALUE", 1.7976931348623157e308}};
        auto e = node(E::Lit, t);
        e->val = num(values.at(name));
        e->lit = name;
        return e;
    }
    // An array or vector in reach (not one a loop iterates): a local, the
    // items of this or of an object.
    // v[0] or v[1] of a vector of type t.
    ExprP element(Ctx& c, Ty t, bool writable = false) {
        std::vector<ExprP> vecs;
        for (const auto& v : c.vars)
            if (v.ty == t && !(writable && c.frozen.count(v.name))) vecs.push_back(node(E::Var, v.ty, v.name));
        if (vecs.empty()) return nullptr;
        return node(E::Index, elementOf(t), "", {rng_.pick(vecs), intLit(rng_.below(2))});
    }
    ExprP collection(Ctx& c, bool arrays, bool vectors) {
        std::vector<ExprP> has;
        for (const auto& v : c.vars)
            if (((arrays && v.ty == Ty::Arr) || (vectors && isVector(v.ty))) && !c.frozen.count(v.name))
                has.push_back(node(E::Var, v.ty, v.name));
        if (arrays && c.cls >= 0 && !c.isStatic) {
            auto f = node(E::Field, Ty::Arr, "items");
            f->bare = c.inClosure || rng_.chance(50);
            has.push_back(f);
        }
        if (arrays && c.cls < 0)
            if (auto o = objExpr(c)) has.push_back(node(E::ObjField, Ty::Arr, "items", {o}));
        return has.empty() ? nullptr : rng_.pick(has);
    }
    ExprP strLit(const std::string& s) {
        auto e = node(E::Lit, Ty::Str);
        e->val = str(s);
        std::string q = "\"";
        for (char c : s) q += c == '"' ? "\\\"" : c == '\\' ? "\\\\" : std::string(1, c);
        e->lit = q + "\"";
        return e;
    }
    ExprP expr(Ctx& c, Ty t, int d);
    ExprP numericExpr(Ctx& c, int d) {
        const int r = rng_.below(10);
        return expr(c, r < 5 ? Ty::Int : r < 7 ? Ty::Uint : Ty::Num, d);
    }
    ExprP printable(Ctx& c, int d);
    ExprP varOf(Ctx& c, Ty t, bool writable);
    ExprP objExpr(Ctx& c);
    ExprP callArgs(Ctx& c, ExprP call, const std::vector<Ty>& types, int d) {
        for (Ty t : types) call->kids.push_back(expr(c, t, d));
        return call;
    }
    ExprP callOf(Ctx& c, Ty t, int d);
    std::vector<ExprP> writableTargets(Ctx& c, Ty t);

    Block block(Ctx& c, int n, int d);
    StmtP stmt(Ctx& c, int d);
    StmtP assign(Ctx& c);
    StmtP trace(Ctx& c) {
        auto s = std::make_shared<Stmt>();
        s->k = S::Trace;
        s->e = printable(c, 3);
        return s;
    }
    StmtP loop(Ctx& c, int d);
    // if (condition) throw, return, break or continue.
    StmtP guarded(Ctx& c, S k) {
        auto jump = std::make_shared<Stmt>();
        jump->k = k;
        if (k == S::Throw) jump->e = expr(c, Ty::Str, 2);
        if (k == S::Return) jump->e = c.ret == Ty::Num ? numericExpr(c, 2) : expr(c, c.ret, 2);
        if ((k == S::Break || k == S::Continue) && !c.labels.empty() && rng_.chance(40)) jump->label = rng_.pick(c.labels);
        auto s = std::make_shared<Stmt>();
        s->k = S::If;
        s->e = expr(c, Ty::Bool, 2);
        s->body.push_back(jump);
        return s;
    }
    std::string fresh(Ctx& c, const std::string& stem) {
        if (f_.wordsAsNames && rng_.chance(15)) {
            const std::string& w = rng_.pick(kWords);
            bool used = false;
            for (const auto& v : c.vars) used |= v.name == w;
            for (const auto& l : c.func->locals) used |= l.first == w;
            if (!used) return w;
        }
        return stem + std::to_string((*c.counter)++);
    }
    Var& declare(Ctx& c, const std::string& name, Ty t, ExprP init) {
        c.func->locals.emplace_back(name, init);
        c.func->localTypes.push_back(t);
        c.vars.push_back(Var{name, t, false, -1});
        return c.vars.back();
    }
    // The variable of a loop, declared at the function's top or in the loop's head.
    void loopVariable(Ctx& c, Stmt& s, Ty t, ExprP init) {
        if (rng_.chance(40)) {
            s.decl = "var " + s.name + ":" + (t == Ty::Int ? "int" : t == Ty::Uint ? "uint" : t == Ty::Str ? "String" : "*");
            c.vars.push_back(Var{s.name, t, true, -1});
        } else {
            declare(c, s.name, t, std::move(init)).readonly = true;
        }
    }
    void locals(Ctx& c, int n);
    void function(Func& fn, Ctx& c, int stmts, int resultDepth);
    ExprP closure(Ctx& c, Sig& sig);
};

ExprP Gen::lit(Ty t) {
    switch (t) {
        case Ty::Int: {
            static const std::vector<double> big = {2147483647, -2147483648.0, 65535, 1000000, -1000000, 123456789};
            if (rng_.chance(15)) return intLit(rng_.pick(big), rng_.chance(20));
            if (rng_.chance(3)) return named(Ty::Int, rng_.chance(50) ? "int.MAX_VALUE" : "int.MIN_VALUE");
            return intLit(rng_.below(30) - 8, rng_.chance(10));
        }
        case Ty::Uint: {
            static const std::vector<double> big = {4294967295.0, 2147483648.0, 3000000000.0, 255};
            if (rng_.chance(4)) return named(Ty::Uint, "uint.MAX_VALUE");
            auto e = rng_.chance(30) ? intLit(rng_.pick(big), rng_.chance(40)) : intLit(rng_.below(20));
            e->ty = Ty::Uint;
            return e;
        }
        case Ty::Num: {
            static const std::vector<std::string> texts = {"0.5", "2.5", "0.1", "0.2", "1.5", "3.75", "100.25",
                                                           "1e10", "1.5e300", "1e-7", "0.000001", "123456.789",
                                                           "7", "-0.5", "-2.25", "1e21", "4.35"};
            if (rng_.chance(5)) return named(Ty::Num, rng_.chance(50) ? "Math.PI" : "Number.MAX_VALUE");
            const std::string& s = rng_.pick(texts);
            auto e = node(E::Lit, Ty::Num);
            e->val = num(std::strtod(s.c_str(), nullptr));
            e->lit = s;
            return e;
        }
        case Ty::Str: {
            static const std::vector<std::string> texts = {"", "a", "ab", "x y", "hello", "Zed", "q\"t", "b\\s",
                                                           "it's", "caf\xC3\xA9", "12", "-3.5", "abcabc", "%d"};
            if (rng_.chance(5)) {
                // Escapes the source writes: \u0041 and \u00e9.
                auto e = node(E::Lit, Ty::Str);
                const bool a = rng_.chance(50);
                e->val = str(a ? "tAb" : "\xC3\xA9t");
                e->lit = a ? "\"t\\u0041b\"" : "\"\\u00e9t\"";
                return e;
            }
            return strLit(rng_.pick(texts));
        }
        case Ty::Bool: {
            auto e = node(E::Lit, Ty::Bool);
            const bool b = rng_.chance(50);
            e->val = boolean(b);
            e->lit = b ? "true" : "false";
            return e;
        }
        default: return strLit("?");
    }
}

ExprP Gen::varOf(Ctx& c, Ty t, bool writable) {
    std::vector<ExprP> found;
    for (const auto& v : c.vars)
        if (v.ty == t && (!writable || !v.readonly)) found.push_back(node(E::Var, t, v.name));
    if (c.cls < 0) {
        for (const auto& m : t_.statics)
            if (m.ty == t) {
                auto e = node(E::Static, t, m.name);
                e->bare = c.cls == -1 && rng_.chance(60);
                found.push_back(e);
            }
    }
    if (c.cls >= 0 && !c.isStatic) {
        for (int k = 0; k <= c.cls; ++k)
            for (const auto& m : t_.fields[k])
                if (m.ty == t) {
                    auto e = node(E::Field, t, m.name);
                    e->bare = c.inClosure || rng_.chance(50);
                    found.push_back(e);
                }
        if (t == t_.pTy) {
            // The backing field is private to the base class.
            auto e = node(E::Field, t, "p");
            e->lit = c.inClosure || rng_.chance(50) ? (c.cls == 0 ? "_p" : "p") : "this.p";
            found.push_back(e);
        }
    }
    if (t == Ty::Int && !writable) {
        auto e = node(E::Static, t, "made");
        e->bare = c.cls >= 0;
        found.push_back(e);
        if (c.cls < 0) found.push_back(node(E::Static, t, "total"));  // a static getter: made * 3
    }
    if (found.empty()) return nullptr;
    return found[rng_.below(static_cast<int>(found.size()))];
}

ExprP Gen::objExpr(Ctx& c) {
    std::vector<std::string> objs;
    for (const auto& v : c.vars)
        if (v.ty == Ty::Obj) objs.push_back(v.name);
    if (objs.empty()) return nullptr;
    return node(E::Var, Ty::Obj, rng_.pick(objs));
}

ExprP Gen::callOf(Ctx& c, Ty t, int d) {
    std::vector<int> fns;
    for (int i = 0; i < c.maxCall; ++i)
        if (t_.funcs[i].ret == t) fns.push_back(i);
    if (fns.empty()) return nullptr;
    const Func& f = t_.funcs[rng_.pick(fns)];
    auto call = node(E::Call, t, f.name);
    call->fn = static_cast<int>(&f - t_.funcs.data());
    call->bare = rng_.chance(70);
    size_t n = 0;
    while (n < f.params.size() && (!f.params[n].def || rng_.chance(50))) ++n;
    for (size_t i = 0; i < n; ++i) call->kids.push_back(expr(c, f.params[i].ty, d));
    if (n == f.params.size() && !f.rest.empty())
        for (int i = rng_.below(4); i > 0; --i) call->kids.push_back(printable(c, d));
    return call;
}

ExprP Gen::printable(Ctx& c, int d) {
    const int r = rng_.below(14);
    if (r < 4) return expr(c, Ty::Str, d);
    if (r < 10) return numericExpr(c, d);
    if (r < 11) return expr(c, Ty::Bool, d);
    std::vector<ExprP> other;
    for (const auto& v : c.vars)
        if (v.ty == Ty::Any) other.push_back(node(E::Var, v.ty, v.name));
    if (auto a = collection(c, true, true)) other.push_back(a);
    if (c.cls < 0)
        for (const auto& v : c.vars)
            if (v.ty == Ty::Dyn && v.sig == -2) {
                auto g = node(E::DynGet, Ty::Any, rng_.pick(objectKeys()), {node(E::Var, Ty::Dyn, v.name)});
                g->bare = rng_.chance(30);  // o["key"]
                other.push_back(g);
            }
    if (other.empty()) return expr(c, Ty::Str, d);
    auto e = rng_.pick(other);
    if (e->ty == Ty::Arr && rng_.chance(40)) return node(E::Index, Ty::Any, "", {e, intLit(rng_.below(2))});
    return e;
}

ExprP Gen::expr(Ctx& c, Ty t, int d) {
    if (d <= 0 || rng_.chance(20)) {
        if (rng_.chance(55))
            if (auto v = varOf(c, t, false)) return v;
        return lit(t);
    }
    const int r = rng_.below(20);
    switch (t) {
        case Ty::Int: {
            if (r < 4) {
                static const std::vector<std::string> ops = {"&", "|", "^", "<<", ">>"};
                const std::string& op = rng_.pick(ops);
                ExprP b = (op == "<<" || op == ">>") && rng_.chance(60) ? intLit(rng_.below(33))
                                                                       : expr(c, rng_.chance(70) ? Ty::Int : Ty::Uint, d - 1);
                return node(E::Bin, Ty::Int, op, {expr(c, rng_.chance(70) ? Ty::Int : Ty::Uint, d - 1), b});
            }
            if (r < 7) return node(E::Conv, Ty::Int, "int", {numericExpr(c, d - 1)});
            if (r < 8) return node(E::Un, Ty::Int, "~", {expr(c, Ty::Int, d - 1)});
            if (r < 9) return node(E::Cond, Ty::Int, "", {expr(c, Ty::Bool, d - 1), expr(c, Ty::Int, d - 1), expr(c, Ty::Int, d - 1)});
            if (r < 11) {
                if (rng_.chance(30)) return node(E::Len, Ty::Int, "", {expr(c, Ty::Str, d - 1)});
                if (auto a = collection(c, true, true)) return node(E::Len, Ty::Int, "", {a});
            }
            if (r < 13)
                if (auto v = element(c, Ty::VecI)) return v;
            if (r < 14) {
                if (rng_.chance(30))
                    if (auto a = collection(c, true, true))
                        if (a->ty != Ty::VecU)
                            return node(E::ArrM, Ty::Int, "indexOf", {a, lit(a->ty == Ty::VecI || rng_.chance(70) ? Ty::Int : Ty::Str)});
                return node(E::StrM, Ty::Int, rng_.chance(70) ? "indexOf" : "lastIndexOf", {expr(c, Ty::Str, d - 1), expr(c, Ty::Str, d - 1)});
            }
            if (r < 16)
                if (auto call = callOf(c, Ty::Int, d - 1)) return call;
            if (r < 17 && c.func != &t_.twice) {
                auto call = node(E::Call, Ty::Int, "twice", {expr(c, Ty::Int, d - 1)});
                call->fn = -2;
                call->bare = c.cls >= 0 && rng_.chance(50);  // the subclass reaches it unqualified too
                return call;
            }
            if (r < 18 && f_.incDecInExpr)
                if (auto v = varOf(c, rng_.chance(50) ? Ty::Int : Ty::Uint, true)) {
                    if (v->k == E::Var) {
                        auto e = node(E::IncDec, v->ty, rng_.chance(50) ? "++" : "--", {v});
                        e->post = rng_.chance(50);
                        return e;
                    }
                }
            return node(E::Conv, Ty::Int, "int", {numericExpr(c, d - 1)});
        }
        case Ty::Uint: {
            if (r < 2)
                if (auto v = element(c, Ty::VecU)) return v;
            if (r < 6) return node(E::Conv, Ty::Uint, "uint", {numericExpr(c, d - 1)});
            if (r < 10)
                return node(E::Bin, Ty::Uint, ">>>", {expr(c, rng_.chance(50) ? Ty::Int : Ty::Uint, d - 1), intLit(rng_.below(32))});
            if (r < 12)
                if (auto call = callOf(c, Ty::Uint, d - 1)) return call;
            return node(E::Cond, Ty::Uint, "", {expr(c, Ty::Bool, d - 1), expr(c, Ty::Uint, d - 1), expr(c, Ty::Uint, d - 1)});
        }
        case Ty::Num: {
            if (r < 9) {
                static const std::vector<std::string> ops = {"+", "-", "*", "/", "%", "+", "-", "*"};
                return node(E::Bin, Ty::Num, rng_.pick(ops), {numericExpr(c, d - 1), numericExpr(c, d - 1)});
            }
            if (r < 10) return node(E::Un, Ty::Num, "-", {numericExpr(c, d - 1)});
            if (r < 12) {
                static const std::vector<std::string> one = {"abs", "floor", "ceil", "sqrt"};
                if (rng_.chance(60)) return node(E::MathF, Ty::Num, rng_.pick(one), {numericExpr(c, d - 1)});
                return node(E::MathF, Ty::Num, rng_.chance(50) ? "max" : "min", {numericExpr(c, d - 1), numericExpr(c, d - 1)});
            }
            if (r < 13)
                if (auto o = objExpr(c)) return node(E::MCall, Ty::Num, "calc", {o, expr(c, Ty::Int, d - 1)});
            if (r < 14)
                if (auto o = objExpr(c)) return node(E::ObjField, t_.pTy, "p", {o});
            if (r < 15) {
                std::vector<const Var*> fs;
                for (const auto& v : c.vars)
                    if (v.ty == Ty::Fn) fs.push_back(&v);
                if (!fs.empty()) {
                    const Var& v = *fs[rng_.below(static_cast<int>(fs.size()))];
                    const Sig& sig = t_.sigs[v.sig];
                    auto call = callArgs(c, node(E::FCall, Ty::Any, v.name), sig.params, d - 1);
                    return node(E::Conv, Ty::Num, "Number", {call});
                }
            }
            if (r < 16) return node(E::StrM, Ty::Num, "charCodeAt", {expr(c, Ty::Str, d - 1), intLit(rng_.below(4))});
            if (r < 18)
                if (auto call = callOf(c, Ty::Num, d - 1)) return call;
            return node(E::Cond, Ty::Num, "", {expr(c, Ty::Bool, d - 1), numericExpr(c, d - 1), numericExpr(c, d - 1)});
        }
        case Ty::Str: {
            if (r < 7) {
                ExprP a = expr(c, Ty::Str, d - 1), b = printable(c, d - 1);
                if (rng_.chance(50)) std::swap(a, b);
                return node(E::Bin, Ty::Str, "+", {a, b});
            }
            if (r < 9) return node(E::Conv, Ty::Str, "String", {rng_.chance(80) ? numericExpr(c, d - 1) : expr(c, Ty::Bool, d - 1)});
            if (r < 10) return node(E::StrM, Ty::Str, "charAt", {expr(c, Ty::Str, d - 1), intLit(rng_.below(4))});
            if (r < 11)
                return node(E::StrM, Ty::Str, "substring", {expr(c, Ty::Str, d - 1), intLit(rng_.below(3)), intLit(rng_.below(5))});
            if (r < 12) {
                if (rng_.chance(40)) return node(E::StrM, Ty::Str, "split", {expr(c, Ty::Str, d - 1), lit(Ty::Str), lit(Ty::Str)});
                return node(E::StrM, Ty::Str, rng_.chance(50) ? "toUpperCase" : "toLowerCase", {expr(c, Ty::Str, d - 1)});
            }
            if (r < 14)
                if (auto a = collection(c, true, true)) return node(E::Join, Ty::Str, "", {a, lit(Ty::Str)});
            if (r < 15)
                if (auto o = objExpr(c)) return node(E::MCall, Ty::Str, "describe", {o});
            if (r < 15 && c.func && c.func->name == "describe") {
                // calc through this: the subclass's when it overrides it.
                auto call = node(E::SelfCall, Ty::Num, "calc", {expr(c, Ty::Int, d - 1)});
                call->bare = rng_.chance(50);
                return node(E::Conv, Ty::Str, "String", {call});
            }
            if (r < 16 && f_.stringOfInstance)
                if (auto o = objExpr(c)) return node(E::Conv, Ty::Str, "String", {o});
            if (r < 18)
                if (auto call = callOf(c, Ty::Str, d - 1)) return call;
            return node(E::Cond, Ty::Str, "", {expr(c, Ty::Bool, d - 1), expr(c, Ty::Str, d - 1), expr(c, Ty::Str, d - 1)});
        }
        case Ty::Bool: {
            if (r < 8) {
                static const std::vector<std::string> ops = {"<", ">", "<=", ">=", "==", "!="};
                if (rng_.chance(75)) return node(E::Bin, Ty::Bool, rng_.pick(ops), {numericExpr(c, d - 1), numericExpr(c, d - 1)});
                return node(E::Bin, Ty::Bool, rng_.pick(ops), {expr(c, Ty::Str, d - 1), expr(c, Ty::Str, d - 1)});
            }
            if (r < 12) return node(E::Bin, Ty::Bool, rng_.chance(50) ? "&&" : "||", {expr(c, Ty::Bool, d - 1), expr(c, Ty::Bool, d - 1)});
            if (r < 14) return node(E::Un, Ty::Bool, "!", {expr(c, Ty::Bool, d - 1)});
            if (r < 15) return node(E::Conv, Ty::Bool, "Boolean", {numericExpr(c, d - 1)});
            if (r < 16)
                if (auto call = callOf(c, Ty::Bool, d - 1)) return call;
            if (r < 17 && rng_.chance(30))
                for (const auto& v : c.vars)
                    if (v.ty == Ty::Dyn && v.sig == -2) {
                        auto keys = objectKeys();
                        keys.push_back("zz");
                        return node(E::In, Ty::Bool, rng_.pick(keys), {node(E::Var, Ty::Dyn, v.name)});
                    }
            if (r < 17)
                if (auto o = objExpr(c)) {
                    const int k = rng_.below(10);
                    return node(E::Is, Ty::Bool, k < 6 ? t_.b : k < 8 ? t_.a : t_.g + "I", {o});
                }
            return node(E::Cond, Ty::Bool, "", {expr(c, Ty::Bool, d - 1), expr(c, Ty::Bool, d - 1), expr(c, Ty::Bool, d - 1)});
        }
        default: return lit(t);
    }
}

std::vector<ExprP> Gen::writableTargets(Ctx& c, Ty t) {
    std::vector<ExprP> out;
    if (auto v = varOf(c, t, true)) out.push_back(v);
    if (auto v = varOf(c, t, true)) out.push_back(v);
    if (c.cls < 0 && t == Ty::Num && rng_.chance(30))
        if (auto o = objExpr(c)) out.push_back(node(E::ObjField, t_.pTy, "p", {o}));
    if (c.cls < 0 && rng_.chance(30))
        for (const auto& m : t_.fields[0])
            if (m.ty == t)
                if (auto o = objExpr(c)) out.push_back(node(E::ObjField, t, m.name, {o}));
    if (t == Ty::Int || t == Ty::Uint)
        if (auto v = element(c, t == Ty::Int ? Ty::VecI : Ty::VecU, true)) out.push_back(v);
    return out;
}

StmtP Gen::assign(Ctx& c) {
    static const std::vector<Ty> types = {Ty::Int, Ty::Int, Ty::Uint, Ty::Num, Ty::Num, Ty::Str, Ty::Bool};
    const Ty t = rng_.pick(types);
    auto targets = writableTargets(c, t);
    if (targets.empty()) return trace(c);
    auto s = std::make_shared<Stmt>();
    s->target = targets[rng_.below(static_cast<int>(targets.size()))];
    const Ty tt = s->target->ty;
    if (numeric(tt)) {
        if (rng_.chance(25) && s->target->k != E::Index) {
            s->k = S::IncDec;
            s->name = rng_.chance(50) ? "++" : "--";
            s->post = rng_.chance(70);
            return s;
        }
        static const std::vector<std::string> ops = {"=", "=", "=", "+=", "-=", "*=", "/=", "%="};
        static const std::vector<std::string> bitOps = {"|=", "&=", "^=", "<<=", ">>=", ">>>="};
        s->k = S::Assign;
        s->name = tt != Ty::Num && rng_.chance(25) ? rng_.pick(bitOps) : rng_.pick(ops);
        s->e = s->name.size() > 2 || s->name == "|=" || s->name == "&=" || s->name == "^=" ? expr(c, Ty::Int, 2) : numericExpr(c, 3);
        if (f_.untypedStores && rng_.chance(10)) {
            std::vector<ExprP> arrs;
            for (const auto& v : c.vars)
                if (v.ty == Ty::Arr) arrs.push_back(node(E::Var, v.ty, v.name));
            if (!arrs.empty() && s->name == "=") s->e = node(E::Index, Ty::Any, "", {rng_.pick(arrs), intLit(0)});
        }
        return s;
    }
    s->k = S::Assign;
    if (tt == Ty::Str) {
        s->name = rng_.chance(40) ? "+=" : "=";
        s->e = s->name == "=" ? expr(c, Ty::Str, 3) : printable(c, 2);
    } else {
        s->name = f_.logicalAssign && rng_.chance(30) ? (rng_.chance(50) ? "||=" : "&&=") : "=";
        s->e = expr(c, Ty::Bool, 3);
    }
    return s;
}

StmtP Gen::loop(Ctx& c, int d) {
    auto s = std::make_shared<Stmt>();
    const int r = rng_.below(5);
    if (c.loops < 2 && rng_.chance(30)) s->label = "L" + std::to_string((*c.counter)++);
    if (r == 3 || r == 4) {
        std::vector<const Var*> colls;
        for (const auto& v : c.vars)
            if ((v.ty == Ty::Arr || isVector(v.ty)) && !c.frozen.count(v.name)) colls.push_back(&v);
        if (!colls.empty()) {
            const Var coll = *colls[rng_.below(static_cast<int>(colls.size()))];
            s->k = r == 3 ? S::ForIn : S::ForEach;
            s->e = node(E::Var, coll.ty, coll.name);
            const Ty vt = s->k == S::ForIn ? Ty::Str : elementOf(coll.ty);
            s->name = fresh(c, "e");
            loopVariable(c, *s, vt, vt == Ty::Str ? strLit("") : vt == Ty::Any ? nullptr : intLit(0));
            c.frozen.insert(coll.name);
            ++c.loops;
            if (!s->label.empty()) c.labels.push_back(s->label);
            s->body = block(c, 1 + rng_.below(3), d - 1);
            if (!s->label.empty()) c.labels.pop_back();
            --c.loops;
            c.frozen.erase(coll.name);
            return s;
        }
    }
    s->k = r == 1 ? S::While : r == 2 ? S::Do : S::For;
    s->name = fresh(c, "c");
    s->count = rng_.below(5);
    if (s->k == S::For) {
        s->post = rng_.chance(30);  // for (c = n; c > 0; c--)
        loopVariable(c, *s, Ty::Int, intLit(0));
        // for (...; ...; c++, v += 3)
        if (rng_.chance(25))
            if (auto v = varOf(c, rng_.chance(50) ? Ty::Int : Ty::Num, true)) {
                auto up = std::make_shared<Stmt>();
                up->k = S::Assign;
                up->target = v;
                up->name = rng_.chance(50) ? "+=" : "-=";
                up->e = intLit(1 + rng_.below(5));
                s->fin.push_back(up);
            }
    }
    else declare(c, s->name, Ty::Int, intLit(0)).readonly = true;
    ++c.loops;
    if (!s->label.empty()) c.labels.push_back(s->label);
    s->body = block(c, 1 + rng_.below(3), d - 1);
    if (!s->label.empty()) c.labels.pop_back();
    --c.loops;
    return s;
}

StmtP Gen::stmt(Ctx& c, int d) {
    const int r = rng_.below(d > 0 ? 30 : 14);
    if (r < 6) return assign(c);
    if (r < 10) return trace(c);
    if (r < 11) {
        // A push onto a collection no loop iterates.
        if (auto a = collection(c, true, true)) {
            auto s = std::make_shared<Stmt>();
            s->k = S::Push;
            s->target = a;
            s->e = isVector(a->ty) || rng_.chance(50) ? numericExpr(c, 2) : expr(c, Ty::Str, 2);
            return s;
        }
        return trace(c);
    }
    if (r < 12 && rng_.chance(20)) {
        if (auto a = collection(c, true, true)) {
            auto s = std::make_shared<Stmt>();
            s->k = S::Eval;
            s->e = node(E::ArrM, Ty::Arr, "reverse", {a});
            return s;
        }
    }
    if (r < 12) {
        auto call = callOf(c, rng_.pick(std::vector<Ty>{Ty::Int, Ty::Num, Ty::Str, Ty::Bool}), 2);
        if (!call) return trace(c);
        auto s = std::make_shared<Stmt>();
        s->k = S::Eval;
        s->e = call;
        return s;
    }
    if (r < 14 && c.loops > 0) return guarded(c, c.inSwitch || rng_.chance(50) ? S::Continue : S::Break);
    if (r < 14) return trace(c);
    if (r < 18) {
        auto s = std::make_shared<Stmt>();
        s->k = S::If;
        s->e = expr(c, Ty::Bool, 3);
        s->body = block(c, 1 + rng_.below(3), d - 1);
        if (rng_.chance(50)) s->other = block(c, 1 + rng_.below(2), d - 1);
        return s;
    }
    if (r < 23) return loop(c, d);
    if (r < 25) {
        auto s = std::make_shared<Stmt>();
        s->k = S::Switch;
        s->e = rng_.chance(50) ? expr(c, Ty::Int, 2) : node(E::Bin, Ty::Int, "&", {expr(c, Ty::Int, 2), intLit(3)});
        if (rng_.chance(25)) s->e = expr(c, Ty::Str, 2);  // cases are then kSwitchTexts
        std::set<int> used;
        const int n = 1 + rng_.below(4);
        const bool saved = c.inSwitch;
        c.inSwitch = true;
        for (int i = 0; i < n; ++i) {
            std::vector<int> labels;
            for (int j = rng_.below(2); j >= 0; --j) {
                const int v = rng_.below(6) - 1;
                if (used.insert(v).second) labels.push_back(v);
            }
            if (labels.empty()) continue;
            s->cases.emplace_back(labels, block(c, rng_.below(3), d - 1));
            s->caseBreak.push_back(rng_.chance(75));
        }
        if (rng_.chance(50)) {
            s->cases.emplace_back(std::vector<int>{}, block(c, 1 + rng_.below(2), d - 1));
            s->caseBreak.push_back(rng_.chance(50));
        }
        c.inSwitch = saved;
        return s;
    }
    if (r < 27) {
        auto s = std::make_shared<Stmt>();
        s->k = S::Try;
        s->body = block(c, 1 + rng_.below(3), d - 1);
        s->body.insert(s->body.begin() + rng_.below(static_cast<int>(s->body.size()) + 1), guarded(c, S::Throw));
        s->name = "er" + std::to_string((*c.counter)++);
        s->other = block(c, rng_.below(2), d - 1);
        s->hasFinally = rng_.chance(40);
        if (s->hasFinally) s->fin = block(c, 1, d - 1);
        return s;
    }
    if (r < 28) return guarded(c, S::Throw);
    if (r < 30 && c.ret != Ty::Any) return guarded(c, S::Return);
    return trace(c);
}

Block Gen::block(Ctx& c, int n, int d) {
    Block b;
    const size_t vars = c.vars.size();
    for (int i = 0; i < n; ++i) b.push_back(stmt(c, d));
    // Loop variables stay declared (at the function's top) but are not
    // used outside their loop.
    while (c.vars.size() > vars) {
        bool loopVar = false;
        for (auto it = c.vars.begin() + vars; it != c.vars.end(); ++it)
            if (it->readonly) {
                c.vars.erase(it);
                loopVar = true;
                break;
            }
        if (!loopVar) break;
    }
    return b;
}

ExprP Gen::closure(Ctx& c, Sig& sig) {
    Func fn;
    fn.name = "";
    fn.ret = rng_.pick(std::vector<Ty>{Ty::Int, Ty::Num, Ty::Str});
    Ctx inner = c;
    inner.loops = 0;
    inner.labels.clear();
    inner.ret = Ty::Any;
    inner.inClosure = true;
    for (int i = rng_.below(3); i > 0; --i) {
        const Ty t = rng_.pick(std::vector<Ty>{Ty::Int, Ty::Num, Ty::Str});
        const std::string name = fresh(c, "k");
        fn.params.push_back(Param{name, t, nullptr});
        inner.vars.push_back(Var{name, t, false, -1});
        sig.params.push_back(t);
    }
    // Captured variables are only read.
    for (auto& v : inner.vars) v.readonly = true;
    for (size_t i = c.vars.size(); i < inner.vars.size(); ++i) inner.vars[i].readonly = false;
    Func* outer = c.func;
    inner.func = &fn;
    if (rng_.chance(40)) fn.body.push_back(trace(inner));
    fn.result = fn.ret == Ty::Num ? numericExpr(inner, 3) : expr(inner, fn.ret, 3);
    inner.func = outer;
    sig.ret = fn.ret;
    t_.closures.push_back(fn);
    auto e = node(E::Closure, Ty::Fn);
    e->fn = static_cast<int>(t_.closures.size()) - 1;
    return e;
}

void Gen::locals(Ctx& c, int n) {
    for (int i = 0; i < n; ++i) {
        const int r = rng_.below(12);
        const Ty t = r < 3 ? Ty::Int : r < 4 ? Ty::Uint : r < 6 ? Ty::Num : r < 8 ? Ty::Str : r < 9 ? Ty::Bool : Ty::Any;
        if (t != Ty::Any) {
            const std::string name = fresh(c, "v");
            Var& v = declare(c, name, t, t == Ty::Num ? numericExpr(c, 2) : expr(c, t, 2));
            if (rng_.chance(15)) {
                v.readonly = true;
                c.func->consts.insert(name);
            }
            continue;
        }
        const std::string name = fresh(c, "v");
        if (r == 9) {
            auto a = node(E::ArrLit, Ty::Arr);
            for (int j = 2 + rng_.below(3); j > 0; --j) a->kids.push_back(rng_.chance(50) ? lit(Ty::Int) : lit(rng_.chance(50) ? Ty::Str : Ty::Num));
            declare(c, name, Ty::Arr, a);
        } else if (r == 10) {
            const Ty vt = rng_.chance(65) ? Ty::VecI : Ty::VecU;
            auto a = node(E::VecLit, vt);
            for (int j = 2 + rng_.below(3); j > 0; --j) a->kids.push_back(lit(rng_.pick(std::vector<Ty>{Ty::Int, Ty::Int, Ty::Uint, Ty::Num})));
            declare(c, name, vt, a);
        } else if (c.cls < 0) {
            const bool sub = rng_.chance(50);
            auto e = node(E::New, Ty::Obj, sub ? t_.b : t_.a);
            e->kids.push_back(expr(c, Ty::Int, 1));
            if (!sub && rng_.chance(50)) e->kids.push_back(expr(c, Ty::Str, 1));
            declare(c, name, Ty::Obj, e);
        }
    }
    if (c.cls < 0 && rng_.chance(50)) {
        auto o = node(E::ObjLit, Ty::Dyn);
        for (const auto& k : objectKeys()) {
            o->keys.push_back(k);
            o->kids.push_back(rng_.chance(50) ? lit(Ty::Int) : lit(Ty::Str));
        }
        declare(c, fresh(c, "o"), Ty::Dyn, o).sig = -2;
    }
    // Function values: closures, bound methods and static functions.
    for (int i = rng_.below(3); i > 0; --i) {
        Sig sig;
        ExprP init;
        const int r = rng_.below(5);
        ExprP o = c.cls < 0 ? objExpr(c) : nullptr;
        if (r == 3 && c.func->name == "describe") {
            init = node(E::MethodRef, Ty::Fn, "calc");
            init->fn = -3;  // this's calc
            init->bare = rng_.chance(50);
            sig = Sig{{Ty::Int}, Ty::Num};
        } else if (r == 4 && c.cls < 0 && c.maxCall > 0) {
            const int k = rng_.below(c.maxCall);
            const Func& h = t_.funcs[k];
            init = node(E::MethodRef, Ty::Fn, h.name);
            init->fn = k;
            init->bare = rng_.chance(60);
            for (const auto& p : h.params) sig.params.push_back(p.ty);
            sig.ret = h.ret;
        } else if (r == 1 && o) {
            init = node(E::MethodRef, Ty::Fn, "calc", {o});
            sig = Sig{{Ty::Int}, Ty::Num};
        } else if (r == 2 && c.cls < 0) {
            init = node(E::MethodRef, Ty::Fn, "twice");
            init->bare = false;
            sig = Sig{{Ty::Int}, Ty::Int};
        } else {
            init = closure(c, sig);
            init->bare = rng_.chance(35);  // function name(...) {...} rather than a function expression
        }
        t_.sigs.push_back(sig);
        declare(c, fresh(c, "fn"), Ty::Fn, init).sig = static_cast<int>(t_.sigs.size()) - 1;
    }
}

void Gen::function(Func& fn, Ctx& c, int stmts, int resultDepth) {
    int counter = 0;
    c.counter = &counter;
    c.func = &fn;
    for (const auto& p : fn.params) c.vars.push_back(Var{p.name, p.ty, false, -1});
    if (!fn.rest.empty()) c.vars.push_back(Var{fn.rest, Ty::Arr, true, -1});
    locals(c, rng_.below(4) + (fn.name == "run" ? 5 : 0));
    fn.body = block(c, stmts, 3);
    if (fn.result) return;
    if (fn.ret != Ty::Any) fn.result = fn.ret == Ty::Num ? numericExpr(c, resultDepth) : expr(c, fn.ret, resultDepth);
}

void Gen::build() {
    // Statics of the program class.
    for (int i = rng_.below(4); i >= 0; --i) {
        const Ty t = rng_.pick(std::vector<Ty>{Ty::Int, Ty::Uint, Ty::Num, Ty::Str, Ty::Bool});
        t_.statics.push_back(Member{"s" + std::to_string(i), t, lit(t)});
        // Initialisers that read statics declared before, or call into the base class.
        if (f_.staticInitReads && rng_.chance(35)) {
            if (t == Ty::Int && rng_.chance(40)) {
                auto call = node(E::Call, Ty::Int, "twice", {lit(Ty::Int)});
                call->fn = -2;
                t_.statics.back().init = call;
                continue;
            }
            for (size_t k = 0; k + 1 < t_.statics.size(); ++k) {
                const Member& m = t_.statics[k];
                if ((t == Ty::Str) != (m.ty == Ty::Str) || m.ty == Ty::Bool || t == Ty::Bool) continue;
                auto prev = node(E::Static, m.ty, m.name);
                prev->bare = rng_.chance(50);
                t_.statics.back().init = node(E::Bin, t == Ty::Str ? Ty::Str : Ty::Num, "+", {prev, lit(t == Ty::Str ? Ty::Str : Ty::Int)});
                break;
            }
        }
    }
    // Fields of the two classes.
    t_.pTy = rng_.pick(std::vector<Ty>{Ty::Int, Ty::Num});
    for (int k = 0; k < 2; ++k)
        for (int i = 1 + rng_.below(3); i > 0; --i) {
            const Ty t = rng_.pick(std::vector<Ty>{Ty::Int, Ty::Uint, Ty::Num, Ty::Str, Ty::Bool});
            ExprP init;
            if ((t != Ty::Int && t != Ty::Uint) || f_.intFieldInits)
                if (rng_.chance(70) || t == Ty::Str) init = lit(t);
            t_.fields[k].push_back(Member{std::string(k ? "g" : "f") + std::to_string(i), t, init});
        }
    t_.overridesGetter = rng_.chance(40);
    // An array field: each instance has its own.
    auto items = node(E::ArrLit, Ty::Arr);
    for (int j = 2 + rng_.below(2); j > 0; --j) items->kids.push_back(lit(rng_.chance(60) ? Ty::Int : Ty::Str));
    t_.fields[0].push_back(Member{"items", Ty::Arr, items});
    // Constructors and methods.
    for (int k = 0; k < 2; ++k) {
        Func& ct = t_.ctor[k];
        ct.cls = k;
        ct.isStatic = false;
        ct.ret = Ty::Any;
        ct.params.push_back(Param{"a", Ty::Int, nullptr});
        if (k == 0) ct.params.push_back(Param{"b", Ty::Str, strLit("dflt")});
        Ctx c;
        c.cls = k;
        c.isStatic = false;
        if (k == 1) {
            int counter = 0;
            c.counter = &counter;
            c.func = &ct;
            c.vars.push_back(Var{"a", Ty::Int, false, -1});
            c.isStatic = true;  // no this before super()
            ct.superArgs = node(E::ArrLit, Ty::Arr);
            ct.superArgs->kids.push_back(expr(c, Ty::Int, 2));
            if (rng_.chance(50)) ct.superArgs->kids.push_back(expr(c, Ty::Str, 2));
            c.vars.clear();
            c.isStatic = false;
        }
        function(ct, c, 1 + rng_.below(2), 2);

        Func& calc = t_.calc[k];
        calc.name = "calc";
        calc.cls = k;
        calc.isStatic = false;
        calc.ret = Ty::Num;
        calc.params.push_back(Param{"n", Ty::Int, nullptr});
        Ctx cc;
        cc.cls = k;
        cc.isStatic = false;
        cc.ret = Ty::Num;
        if (k == 0 || rng_.chance(70)) {
            t_.overrides[0] = k == 1 || t_.overrides[0];
            function(calc, cc, rng_.below(3), 3);
            if (k == 1) calc.result = node(E::Bin, Ty::Num, "+", {node(E::SuperCall, Ty::Num, "calc", {expr(cc, Ty::Int, 1)}), calc.result});
        }
        Func& ds = t_.describe[k];
        ds.name = "describe";
        ds.cls = k;
        ds.isStatic = false;
        ds.ret = Ty::Str;
        Ctx dc;
        dc.cls = k;
        dc.isStatic = false;
        if (k == 0 || rng_.chance(60)) {
            t_.overrides[1] = k == 1 || t_.overrides[1];
            function(ds, dc, rng_.below(2), 3);
            if (k == 1) ds.result = node(E::Bin, Ty::Str, "+", {node(E::SuperCall, Ty::Str, "describe"), ds.result});
        }
    }
    Func& tw = t_.twice;
    tw.name = "twice";
    tw.cls = 0;
    tw.ret = Ty::Int;
    tw.params.push_back(Param{"n", Ty::Int, nullptr});
    {
        Ctx c;
        c.cls = 0;
        c.isStatic = true;
        int counter = 0;
        c.counter = &counter;
        c.func = &tw;
        c.vars.push_back(Var{"n", Ty::Int, false, -1});
        tw.result = node(E::Bin, Ty::Num, "+", {node(E::Bin, Ty::Num, "*", {node(E::Var, Ty::Int, "n"), intLit(2)}), expr(c, Ty::Int, 2)});
    }
    // Static helpers, each calling only those before it, then run().
    const int helpers = 1 + rng_.below(4);
    for (int i = 0; i <= helpers; ++i) {
        Func fn;
        fn.name = i == helpers ? "run" : "h" + std::to_string(i);
        fn.ret = i == helpers ? Ty::Any : rng_.pick(std::vector<Ty>{Ty::Int, Ty::Uint, Ty::Num, Ty::Str, Ty::Bool});
        t_.funcs.push_back(fn);
    }
    for (int i = 0; i <= helpers; ++i) {
        Func& fn = t_.funcs[i];
        Ctx c;
        c.maxCall = i;
        c.ret = fn.ret;
        int pc = 0;
        if (i < helpers) {
            for (int j = rng_.below(4); j > 0; --j) {
                const Ty t = rng_.pick(std::vector<Ty>{Ty::Int, Ty::Uint, Ty::Num, Ty::Str, Ty::Bool});
                std::string name = "p" + std::to_string(pc++);
                if (f_.wordsAsNames && rng_.chance(25)) {
                    const std::string& w = rng_.pick(kWords);
                    bool used = false;
                    for (const auto& q : fn.params) used |= q.name == w;
                    if (!used) name = w;
                }
                ExprP def = (!fn.params.empty() && fn.params.back().def) || rng_.chance(40) ? lit(t) : nullptr;
                // Defaults are literals, not host constants.
                while (def && (def->lit == "Math.PI" || def->lit.find("_VALUE") != std::string::npos)) def = lit(t);
                fn.params.push_back(Param{name, t, def});
            }
            if (rng_.chance(30)) fn.rest = "rest";
        }
        function(fn, c, i == helpers ? 10 + rng_.below(10) : 1 + rng_.below(4), 3);
    }
}

// ---- AS3 text ----

std::string typeName(Ty t, const Tree& tr) {
    switch (t) {
        case Ty::Int: return "int";
        case Ty::Uint: return "uint";
        case Ty::Num: return "Number";
        case Ty::Str: return "String";
        case Ty::Bool: return "Boolean";
        case Ty::Arr: return "Array";
        case Ty::VecI: return "Vector.<int>";
        case Ty::VecU: return "Vector.<uint>";
        case Ty::Obj: return tr.a;
        case Ty::Fn: return "Function";
        case Ty::Dyn: return "Object";
        default: return "*";
    }
}

class Printer {
public:
    explicit Printer(const Tree& t) : t_(t) {}

    bool minimal = false;  // brackets only where precedence needs them

    static int precedence(const ExprP& e) {
        if (e->k == E::Cond) return 2;
        if (e->k == E::Un || e->k == E::IncDec) return 13;
        if (e->k == E::Is || e->k == E::In) return 9;
        if (e->k != E::Bin) return 20;
        static const std::map<std::string, int> ops = {
            {"||", 3}, {"&&", 4}, {"|", 5}, {"^", 6}, {"&", 7}, {"==", 8}, {"!=", 8}, {"<", 9}, {">", 9}, {"<=", 9},
            {">=", 9}, {"<<", 10}, {">>", 10}, {">>>", 10}, {"+", 11}, {"-", 11}, {"*", 12}, {"/", 12}, {"%", 12}};
        return ops.at(e->name);
    }
    // e as the operand of an operator of precedence outer; on its right side
    // an operator of the same precedence needs brackets too.
    std::string sub(const ExprP& e, int outer, bool right = false) {
        const int p = precedence(e);
        if (!minimal || p == 20 || p > outer || (p == outer && !right && p != 2)) return expr(e);
        return "(" + expr(e) + ")";
    }

    std::string expr(const ExprP& e) {
        switch (e->k) {
            case E::Lit: return e->val.t == Ty::Num && e->lit[0] == '-' ? "(" + e->lit + ")" : e->lit;
            case E::Var: return e->name;
            case E::Field:
                if (!e->lit.empty()) return e->lit;
                return e->bare ? e->name : "this." + e->name;
            case E::Static:
                if (e->bare) return e->name;
                return (e->name == "made" || e->name == "total" ? t_.a : t_.g) + "." + e->name;
            case E::ObjField: return sub(e->kids[0], 20) + "." + e->name;
            case E::DynGet: return sub(e->kids[0], 20) + (e->bare ? "[\"" + e->name + "\"]" : "." + e->name);
            case E::In: {
                const std::string s = "\"" + e->name + "\" in " + sub(e->kids[0], 9, true);
                return minimal ? s : "(" + s + ")";
            }
            case E::Bin: {
                const int p = precedence(e);
                const std::string s = sub(e->kids[0], p) + " " + e->name + " " + sub(e->kids[1], p, true);
                return minimal ? s : "(" + s + ")";
            }
            case E::Un: {
                const ExprP& k = e->kids[0];
                const bool plain = precedence(k) == 20 && !(k->k == E::Lit && k->lit[0] == '-');
                const std::string s = e->name + (plain ? expr(k) : "(" + expr(k) + ")");
                return minimal ? s : "(" + s + ")";
            }
            case E::Cond: {
                const std::string s = sub(e->kids[0], 3) + " ? " + sub(e->kids[1], 2) + " : " + sub(e->kids[2], 2, true);
                return minimal ? s : "(" + s + ")";
            }
            case E::Conv: return e->name + "(" + expr(e->kids[0]) + ")";
            case E::Call:
                if (e->fn == -2) return (e->bare ? "" : t_.a + ".") + "twice(" + args(e->kids, 0) + ")";
                return (e->bare ? "" : t_.g + ".") + e->name + "(" + args(e->kids, 0) + ")";
            case E::MCall: return sub(e->kids[0], 20) + "." + e->name + "(" + args(e->kids, 1) + ")";
            case E::SuperCall: return "super." + e->name + "(" + args(e->kids, 0) + ")";
            case E::FCall: return e->name + "(" + args(e->kids, 0) + ")";
            case E::Index: return sub(e->kids[0], 20) + "[" + expr(e->kids[1]) + "]";
            case E::Len: return sub(e->kids[0], 20) + ".length";
            case E::StrM:
                if (e->name == "split")
                    return sub(e->kids[0], 20) + ".split(" + expr(e->kids[1]) + ").join(" + expr(e->kids[2]) + ")";
                return sub(e->kids[0], 20) + "." + e->name + "(" + args(e->kids, 1) + ")";
            case E::ArrM: return sub(e->kids[0], 20) + "." + e->name + "(" + args(e->kids, 1) + ")";
            case E::Is: {
                const std::string s = sub(e->kids[0], 9) + " is " + e->name;
                return minimal ? s : "(" + s + ")";
            }
            case E::SelfCall: return (e->bare ? "" : "this.") + e->name + "(" + args(e->kids, 0) + ")";
            case E::MathF: return "Math." + e->name + "(" + args(e->kids, 0) + ")";
            case E::Join: return sub(e->kids[0], 20) + ".join(" + expr(e->kids[1]) + ")";
            case E::ArrLit: return "[" + args(e->kids, 0) + "]";
            case E::VecLit: return "new <" + typeName(elementOf(e->ty), t_) + ">[" + args(e->kids, 0) + "]";
            case E::New: return "new " + e->name + "(" + args(e->kids, 0) + ")";
            case E::MethodRef:
                if (e->fn == -3) return e->bare ? e->name : "this." + e->name;
                if (e->fn >= 0) return e->bare ? e->name : t_.g + "." + e->name;
                return e->kids.empty() ? t_.a + "." + e->name : sub(e->kids[0], 20) + "." + e->name;
            case E::IncDec: return "(" + (e->post ? expr(e->kids[0]) + e->name : e->name + expr(e->kids[0])) + ")";
            case E::ObjLit: {
                std::string s = "{";
                for (size_t i = 0; i < e->keys.size(); ++i) s += (i ? ", " : "") + e->keys[i] + ": " + expr(e->kids[i]);
                return s + "}";
            }
            case E::Closure: {
                const Func& f = t_.closures[e->fn];
                std::string s = "function(" + params(f) + "):" + typeName(f.ret, t_) + " { ";
                for (const auto& st : f.body) s += inlineStmt(st) + " ";
                return s + "return " + expr(f.result) + "; }";
            }
        }
        return "?";
    }

    std::string args(const std::vector<ExprP>& kids, size_t from) {
        std::string s;
        for (size_t i = from; i < kids.size(); ++i) s += (i > from ? ", " : "") + expr(kids[i]);
        return s;
    }
    std::string params(const Func& f) {
        std::string s;
        for (const auto& p : f.params) {
            s += (s.empty() ? "" : ", ") + p.name + ":" + typeName(p.ty, t_);
            if (p.def) s += " = " + expr(p.def);
        }
        if (!f.rest.empty()) s += (s.empty() ? "..." : ", ...") + f.rest;
        return s;
    }
    std::string inlineStmt(const StmtP& s) {
        std::string out;
        stmt(s, 0, out);
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    void line(std::string& out, int ind, const std::string& s) { out += std::string(ind, '\t') + s + "\n"; }
    void block(const Block& b, int ind, std::string& out) {
        for (const auto& s : b) stmt(s, ind, out);
    }
    void braced(const Block& b, int ind, std::string& out) {
        line(out, ind, "{");
        block(b, ind + 1, out);
        line(out, ind, "}");
    }

    std::string tag;

    void stmt(const StmtP& s, int ind, std::string& out) {
        const std::string lab = s->label.empty() ? "" : s->label + ": ";
        switch (s->k) {
            case S::Assign: line(out, ind, expr(s->target) + " " + s->name + " " + expr(s->e) + ";"); break;
            case S::IncDec:
                line(out, ind, (s->post ? expr(s->target) + s->name : s->name + expr(s->target)) + ";");
                break;
            case S::Trace: line(out, ind, "trace(\"" + tag + " \" + " + sub(s->e, 11, true) + ");"); break;
            case S::If:
                if (s->body.size() == 1 && s->other.empty() && (s->body[0]->k == S::Break || s->body[0]->k == S::Continue ||
                                                                 s->body[0]->k == S::Throw || s->body[0]->k == S::Return)) {
                    line(out, ind, "if (" + expr(s->e) + ") " + inlineStmt(s->body[0]));
                    break;
                }
                line(out, ind, "if (" + expr(s->e) + ")");
                braced(s->body, ind, out);
                if (!s->other.empty()) {
                    line(out, ind, "else");
                    braced(s->other, ind, out);
                }
                break;
            case S::Switch:
                line(out, ind, "switch (" + expr(s->e) + ")");
                line(out, ind, "{");
                for (size_t i = 0; i < s->cases.size(); ++i) {
                    if (s->cases[i].first.empty()) line(out, ind + 1, "default:");
                    for (int v : s->cases[i].first) {
                        const std::string label = s->e->ty == Ty::Str ? "\"" + kSwitchTexts[v + 1] + "\""
                                                  : v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
                        line(out, ind + 1, "case " + label + ":");
                    }
                    block(s->cases[i].second, ind + 2, out);
                    if (s->caseBreak[i]) line(out, ind + 2, "break;");
                }
                line(out, ind, "}");
                break;
            case S::For:
                line(out, ind, lab + "for (" + (s->decl.empty() ? s->name : s->decl) +
                                   (s->post ? " = " + std::to_string(s->count) + "; " + s->name + " > 0; " + s->name + "--"
                                            : " = 0; " + s->name + " < " + std::to_string(s->count) + "; " + s->name + "++") +
                                   (s->fin.empty() ? "" : ", " + inlineStmt(s->fin[0]).substr(0, inlineStmt(s->fin[0]).size() - 1)) + ")");
                braced(s->body, ind, out);
                break;
            case S::While:
                line(out, ind, s->name + " = 0;");
                line(out, ind, lab + "while (" + s->name + " < " + std::to_string(s->count) + ")");
                line(out, ind, "{");
                line(out, ind + 1, s->name + "++;");
                block(s->body, ind + 1, out);
                line(out, ind, "}");
                break;
            case S::Do:
                line(out, ind, s->name + " = 0;");
                line(out, ind, lab + "do");
                line(out, ind, "{");
                line(out, ind + 1, s->name + "++;");
                block(s->body, ind + 1, out);
                line(out, ind, "} while (" + s->name + " < " + std::to_string(s->count) + ");");
                break;
            case S::ForIn:
                line(out, ind, lab + "for (" + (s->decl.empty() ? s->name : s->decl) + " in " + expr(s->e) + ")");
                braced(s->body, ind, out);
                break;
            case S::ForEach:
                line(out, ind, lab + "for each (" + (s->decl.empty() ? s->name : s->decl) + " in " + expr(s->e) + ")");
                braced(s->body, ind, out);
                break;
            case S::Break: line(out, ind, "break" + (s->label.empty() ? "" : " " + s->label) + ";"); break;
            case S::Continue: line(out, ind, "continue" + (s->label.empty() ? "" : " " + s->label) + ";"); break;
            case S::Try:
                line(out, ind, "try");
                braced(s->body, ind, out);
                line(out, ind, "catch (" + s->name + ":Error)");
                line(out, ind, "{");
                line(out, ind + 1, "trace(\"" + tag + " caught \" + " + s->name + ".message);");
                block(s->other, ind + 1, out);
                line(out, ind, "}");
                if (s->hasFinally) {
                    line(out, ind, "finally");
                    braced(s->fin, ind, out);
                }
                break;
            case S::Throw: line(out, ind, "throw new Error(" + expr(s->e) + ");"); break;
            case S::Return: line(out, ind, "return " + expr(s->e) + ";"); break;
            case S::Eval: line(out, ind, expr(s->e) + ";"); break;
            case S::Push: line(out, ind, expr(s->target) + ".push(" + expr(s->e) + ");"); break;
        }
    }

    void function(const Func& f, int ind, std::string& out, const std::string& head) {
        line(out, ind, head + "(" + params(f) + ")" + (f.name.empty() ? "" : ":" + (f.ret == Ty::Any ? std::string("void") : typeName(f.ret, t_))));
        line(out, ind, "{");
        if (f.superArgs) line(out, ind + 1, "super(" + args(f.superArgs->kids, 0) + ");");
        if (f.name.empty() && f.cls == 0) line(out, ind + 1, "made++;");
        for (size_t i = 0; i < f.locals.size(); ++i) {
            const ExprP& init = f.locals[i].second;
            if (init && init->k == E::Closure && init->bare) {
                std::string fn = expr(init);
                line(out, ind + 1, "function " + f.locals[i].first + fn.substr(8));
                continue;
            }
            std::string d = (f.consts.count(f.locals[i].first) ? "const " : "var ") + f.locals[i].first + ":" + typeName(f.localTypes[i], t_);
            if (f.locals[i].second) d += " = " + expr(f.locals[i].second);
            line(out, ind + 1, d + ";");
        }
        block(f.body, ind + 1, out);
        if (f.result) line(out, ind + 1, "return " + expr(f.result) + ";");
        line(out, ind, "}");
    }

    std::string member(const Member& m, const std::string& head) {
        return head + m.name + ":" + typeName(m.ty, t_) + (m.init ? " = " + expr(m.init) : "") + ";";
    }

private:
    const Tree& t_;
};

// ---- the interpreter ----

struct Frame {
    std::map<std::string, Value> vars;
    std::shared_ptr<Frame> parent;
    std::shared_ptr<Object> self;
    int cls = -1;
    Value* find(const std::string& name) {
        for (Frame* f = this; f; f = f->parent.get()) {
            auto it = f->vars.find(name);
            if (it != f->vars.end()) return &it->second;
        }
        return nullptr;
    }
};
using FrameP = std::shared_ptr<Frame>;

struct Closure {
    int kind = 0;  // 0 function expression, 1 calc of an object, 2 twice
    int fn = -1;
    FrameP env;
    std::shared_ptr<Object> self;
};

struct Flow {
    enum K { Normal, Break, Continue, Return } k = Normal;
    std::string label;
    Value ret;
};

class Interp {
public:
    Interp(const Tree& t, const Features& f, const std::string& tag) : t_(t), f_(f), tag_(tag) {
        statics_["made"] = num(0);
        for (const auto& m : t.statics) statics_[m.name] = coerce(m.ty, eval(m.init, nullptr));
    }
    std::vector<std::string> out;

    void run() {
        try {
            call(t_.funcs.back(), {}, nullptr);
        } catch (const Thrown& th) {
            out.push_back(tag_ + " uncaught " + th.message);
        }
    }

private:
    const Tree& t_;
    const Features& f_;
    std::string tag_;
    std::map<std::string, Value> statics_;
    Value total_;
    std::shared_ptr<Object> owner_;  // the object of the last member place()

    static bool viaAccessor(const ExprP& target) {
        return target->name == "p" && (target->k == E::ObjField || (target->k == E::Field && target->lit != "_p"));
    }
    // What reading the place p of target gives: the subclass's getter adds 10.
    Value read(const ExprP& target, const Value* p) const {
        if (t_.overridesGetter && viaAccessor(target) && owner_ && owner_->cls == 1) return coerce(t_.pTy, num(p->n + 10));
        return *p;
    }
    long steps_ = 0;
    int depth_ = 0;

    void tick() {
        if (++steps_ > 200000) throw Reject{};
    }

    Ty staticType(const std::string& name) const {
        for (const auto& m : t_.statics)
            if (m.name == name) return m.ty;
        return Ty::Int;
    }
    Ty fieldType(int cls, const std::string& name) const {
        if (name == "p") return t_.pTy;
        for (int k = 0; k <= cls; ++k)
            for (const auto& m : t_.fields[k])
                if (m.name == name) return m.ty;
        return Ty::Any;
    }

    Value* place(const ExprP& e, const FrameP& fr, Ty& ty) {
        ty = e->ty;
        switch (e->k) {
            case E::Var: {
                // A loop variable declared in the head of a loop that never ran
                // holds its type's default, which this generator does not model.
                Value* v = fr->find(e->name);
                if (!v) throw Reject{};
                return v;
            }
            case E::Static:
                if (e->name == "total") {
                    total_ = num(statics_["made"].n * 3);
                    return &total_;
                }
                ty = e->name == "made" ? Ty::Int : staticType(e->name);
                return &statics_[e->name];
            case E::Field:
                ty = fieldType(fr->self->cls, e->name);
                owner_ = fr->self;
                return &fr->self->fields[e->name];
            case E::ObjField: {
                Value o = eval(e->kids[0], fr);
                ty = fieldType(o.o->cls, e->name);
                owner_ = o.o;
                return &o.o->fields[e->name];
            }
            case E::Index: {
                Value a = eval(e->kids[0], fr);
                const size_t i = static_cast<size_t>(eval(e->kids[1], fr).n);
                if (i >= a.a->size()) throw Reject{};
                ty = elementOf(e->kids[0]->ty);
                return &(*a.a)[i];
            }
            default: throw Reject{};
        }
    }

    Value arith(const std::string& op, const ExprP& ea, const ExprP& eb, const Value& a, const Value& b) {
        if (op == "+" && (a.t == Ty::Str || b.t == Ty::Str || a.t == Ty::Arr || b.t == Ty::Arr || a.t == Ty::Any ||
                          b.t == Ty::Any))
            return str(text(a) + text(b));
        const double x = number(a), y = number(b);
        if (op == "+") return num(x + y);
        if (op == "-") return num(x - y);
        if (op == "*") {
            // Whether AS3 multiplies two ints exactly is not certain past 2^53.
            if ((ea && eb) && ea->ty != Ty::Num && eb->ty != Ty::Num && std::fabs(x * y) >= 9007199254740992.0) throw Reject{};
            return num(x * y);
        }
        if (op == "/") return num(x / y);
        if (op == "%") return num(std::fmod(x, y));
        const int32_t i = static_cast<int32_t>(toInt32(x));
        const uint32_t s = static_cast<uint32_t>(toUint32(y)) & 31;
        if (op == "&") return num(i & static_cast<int32_t>(toInt32(y)));
        if (op == "|") return num(i | static_cast<int32_t>(toInt32(y)));
        if (op == "^") return num(i ^ static_cast<int32_t>(toInt32(y)));
        if (op == "<<") return num(static_cast<int32_t>(static_cast<uint32_t>(i) << s));
        if (op == ">>") return num(i >> s);
        if (op == ">>>") return num(static_cast<uint32_t>(toUint32(x)) >> s);
        throw Reject{};
    }

    Value compare(const std::string& op, const Value& a, const Value& b) {
        if (a.t == Ty::Str && b.t == Ty::Str) {
            const int c = a.s.compare(b.s);
            if (op == "<") return boolean(c < 0);
            if (op == ">") return boolean(c > 0);
            if (op == "<=") return boolean(c <= 0);
            if (op == ">=") return boolean(c >= 0);
            if (op == "==") return boolean(c == 0);
            return boolean(c != 0);
        }
        const double x = number(a), y = number(b);
        if (op == "<") return boolean(x < y);
        if (op == ">") return boolean(x > y);
        if (op == "<=") return boolean(x <= y);
        if (op == ">=") return boolean(x >= y);
        if (op == "==") return boolean(x == y);
        return boolean(x != y);
    }

    static bool ascii(const std::string& s) {
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    // Texts stay short: split and join or += in a loop could grow them without end.
    Value eval(const ExprP& e, const FrameP& fr) {
        Value v = evalRaw(e, fr);
        if (v.t == Ty::Str && v.s.size() > 3000) throw Reject{};
        return v;
    }

    Value evalRaw(const ExprP& e, const FrameP& fr) {
        tick();
        switch (e->k) {
            case E::Lit: return e->val;
            case E::Var: case E::Static: case E::Field: case E::ObjField: {
                Ty ty;
                const Value* p = place(e, fr, ty);
                return read(e, p);
            }
            case E::DynGet: {
                Value o = eval(e->kids[0], fr);
                return o.o->fields[e->name];
            }
            case E::Bin: {
                const std::string& op = e->name;
                if (op == "&&" || op == "||") {
                    Value a = eval(e->kids[0], fr);
                    if (truthy(a) == (op == "||")) return a;
                    return eval(e->kids[1], fr);
                }
                Value a = eval(e->kids[0], fr);
                Value b = eval(e->kids[1], fr);
                if (op == "<" || op == ">" || op == "<=" || op == ">=" || op == "==" || op == "!=") return compare(op, a, b);
                return arith(op, e->kids[0], e->kids[1], a, b);
            }
            case E::Un: {
                Value a = eval(e->kids[0], fr);
                if (e->name == "!") return boolean(!truthy(a));
                if (e->name == "~") return num(~static_cast<int32_t>(toInt32(number(a))));
                return num(-number(a));
            }
            case E::Cond: return truthy(eval(e->kids[0], fr)) ? eval(e->kids[1], fr) : eval(e->kids[2], fr);
            case E::Conv: {
                Value a = eval(e->kids[0], fr);
                if (e->name == "String") {
                    if (a.t == Ty::Obj) return str(std::string("[object ") + (a.o->cls ? t_.b : t_.a) + "]");
                    return str(text(a));
                }
                if (e->name == "Number") return num(number(a));
                if (e->name == "Boolean") return boolean(truthy(a));
                return coerce(e->ty, a);
            }
            case E::Call: {
                std::vector<Value> args;
                for (const auto& k : e->kids) args.push_back(eval(k, fr));
                return call(e->fn == -2 ? t_.twice : t_.funcs[e->fn], args, nullptr);
            }
            case E::MCall: {
                Value o = eval(e->kids[0], fr);
                std::vector<Value> args;
                for (size_t i = 1; i < e->kids.size(); ++i) args.push_back(eval(e->kids[i], fr));
                return method(o.o, e->name, args, o.o->cls);
            }
            case E::In: {
                Value o = eval(e->kids[0], fr);
                return boolean(o.o->fields.count(e->name) != 0);
            }
            case E::Is: {
                Value o = eval(e->kids[0], fr);
                return boolean(e->name != t_.b || o.o->cls == 1);
            }
            case E::ArrM: {
                Value a = eval(e->kids[0], fr);
                if (e->name == "reverse") {
                    std::reverse(a.a->begin(), a.a->end());
                    return a;
                }
                Value x = eval(e->kids[1], fr);
                for (size_t i = 0; i < a.a->size(); ++i) {
                    const Value& y = (*a.a)[i];
                    if (y.t == x.t && (y.t == Ty::Str ? y.s == x.s : y.n == x.n)) return num(static_cast<double>(i));
                }
                return num(-1);
            }
            case E::SelfCall: {
                std::vector<Value> args;
                for (const auto& k : e->kids) args.push_back(eval(k, fr));
                return method(fr->self, e->name, args, fr->self->cls);
            }
            case E::SuperCall: {
                std::vector<Value> args;
                for (const auto& k : e->kids) args.push_back(eval(k, fr));
                return method(fr->self, e->name, args, 0);
            }
            case E::FCall: {
                Value f = *fr->find(e->name);
                std::vector<Value> args;
                for (const auto& k : e->kids) args.push_back(eval(k, fr));
                const Closure& c = *f.f;
                if (c.kind == 1) return method(c.self, "calc", args, c.self->cls);
                if (c.kind == 2) return call(t_.twice, args, nullptr);
                if (c.kind == 3) return call(t_.funcs[c.fn], args, nullptr);
                return call(t_.closures[c.fn], args, c.self, c.env);
            }
            case E::Index: {
                Ty ty;
                return *place(e, fr, ty);
            }
            case E::Len: {
                Value a = eval(e->kids[0], fr);
                if (a.t == Ty::Str) return num(utf16(a.s).size());
                return num(static_cast<double>(a.a->size()));
            }
            case E::StrM: {
                Value s = eval(e->kids[0], fr);
                std::vector<Value> args;
                for (size_t i = 1; i < e->kids.size(); ++i) args.push_back(eval(e->kids[i], fr));
                const std::u16string u = utf16(s.s);
                if (e->name == "indexOf") return num(static_cast<double>(static_cast<int>(u.find(utf16(args[0].s)))));
                if (e->name == "lastIndexOf") return num(static_cast<double>(static_cast<int>(u.rfind(utf16(args[0].s)))));
                if (e->name == "split") {
                    // JavaScript's split, then join.
                    const std::u16string sep = utf16(args[0].s), glue = utf16(args[1].s);
                    std::vector<std::u16string> parts;
                    if (sep.empty()) {
                        for (char16_t ch : u) parts.push_back(std::u16string(1, ch));
                    } else {
                        size_t at = 0;
                        for (size_t f; (f = u.find(sep, at)) != std::u16string::npos; at = f + sep.size()) parts.push_back(u.substr(at, f - at));
                        parts.push_back(u.substr(at));
                    }
                    std::u16string r;
                    for (size_t i = 0; i < parts.size(); ++i) r += (i ? glue : u"") + parts[i];
                    return str(utf8(r));
                }
                if (e->name == "charCodeAt") {
                    const size_t i = static_cast<size_t>(args[0].n);
                    return num(i < u.size() ? u[i] : NAN);
                }
                if (e->name == "charAt") {
                    const size_t i = static_cast<size_t>(args[0].n);
                    return str(i < u.size() ? utf8(u.substr(i, 1)) : "");
                }
                if (e->name == "substring") {
                    size_t a = std::min(static_cast<size_t>(args[0].n), u.size()), b = std::min(static_cast<size_t>(args[1].n), u.size());
                    if (a > b) std::swap(a, b);
                    return str(utf8(u.substr(a, b - a)));
                }
                if (!ascii(s.s)) throw Reject{};
                std::string up = s.s;
                for (char& c : up)
                    c = static_cast<char>(e->name == "toUpperCase" ? toupper(static_cast<unsigned char>(c)) : tolower(static_cast<unsigned char>(c)));
                return str(up);
            }
            case E::MathF: {
                std::vector<double> a;
                for (const auto& k : e->kids) a.push_back(number(eval(k, fr)));
                if (e->name == "abs") return num(std::fabs(a[0]));
                if (e->name == "floor") return num(std::floor(a[0]));
                if (e->name == "ceil") return num(std::ceil(a[0]));
                if (e->name == "sqrt") return num(std::sqrt(a[0]));
                if (std::isnan(a[0]) || std::isnan(a[1])) return num(NAN);
                if (a[0] == 0 && a[1] == 0) throw Reject{};  // -0 against 0
                return num(e->name == "max" ? std::max(a[0], a[1]) : std::min(a[0], a[1]));
            }
            case E::Join: {
                Value a = eval(e->kids[0], fr);
                return str(joined(*a.a, eval(e->kids[1], fr).s));
            }
            case E::ArrLit: case E::VecLit: {
                Value v;
                v.t = Ty::Arr;
                v.a = std::make_shared<std::vector<Value>>();
                for (const auto& k : e->kids) v.a->push_back(coerce(elementOf(e->ty), eval(k, fr)));
                return v;
            }
            case E::ObjLit: {
                Value v;
                v.t = Ty::Dyn;
                v.o = std::make_shared<Object>();
                for (size_t i = 0; i < e->keys.size(); ++i) v.o->fields[e->keys[i]] = eval(e->kids[i], fr);
                return v;
            }
            case E::New: {
                std::vector<Value> args;
                for (const auto& k : e->kids) args.push_back(eval(k, fr));
                return construct(e->name == t_.b ? 1 : 0, args);
            }
            case E::Closure: {
                Value v;
                v.t = Ty::Fn;
                v.f = std::make_shared<Closure>();
                v.f->fn = e->fn;
                v.f->env = fr;
                v.f->self = fr->self;
                return v;
            }
            case E::MethodRef: {
                Value v;
                v.t = Ty::Fn;
                v.f = std::make_shared<Closure>();
                if (e->fn == -3) {
                    v.f->kind = 1;
                    v.f->self = fr->self;
                } else if (e->fn >= 0) {
                    v.f->kind = 3;
                    v.f->fn = e->fn;
                } else if (e->kids.empty()) {
                    v.f->kind = 2;
                } else {
                    v.f->kind = 1;
                    v.f->self = eval(e->kids[0], fr).o;
                }
                return v;
            }
            case E::IncDec: {
                Ty ty;
                Value* p = place(e->kids[0], fr, ty);
                const Value old = read(e->kids[0], p);
                const Value now = step(ty, old, e->name);
                store(e->kids[0], p, ty, now);
                return e->post ? old : now;
            }
        }
        throw Reject{};
    }

    // A store into target; the setter of p adds 1 to what it is given.
    static void store(const ExprP& target, Value* p, Ty ty, const Value& v) {
        *p = coerce(ty, v);
        if (viaAccessor(target)) *p = coerce(ty, num(p->n + 1));
    }

    Value step(Ty ty, const Value& old, const std::string& op) {
        const double n = old.n + (op == "++" ? 1 : -1);
        if (ty == Ty::Int && !f_.intIncDecLimits && (n > 2147483647.0 || n < -2147483648.0)) throw Reject{};
        return coerce(ty, num(n));
    }

    static std::u16string utf16(const std::string& s) {
        std::u16string u;
        for (size_t i = 0; i < s.size(); ++i) {
            const unsigned char c = s[i];
            if (c < 0x80) u += c;
            else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) u += static_cast<char16_t>(((c & 0x1F) << 6) | (s[++i] & 0x3F));
            else throw Reject{};
        }
        return u;
    }
    static std::string utf8(const std::u16string& u) {
        std::string s;
        for (char16_t c : u) {
            if (c < 0x80) s += static_cast<char>(c);
            else {
                s += static_cast<char>(0xC0 | (c >> 6));
                s += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return s;
    }

    Value construct(int cls, std::vector<Value> args) {
        auto o = std::make_shared<Object>();
        o->cls = cls;
        o->fields["p"] = defaultOf(t_.pTy);
        for (int k = 0; k <= cls; ++k)
            for (const auto& m : t_.fields[k]) o->fields[m.name] = m.init ? coerce(m.ty, eval(m.init, nullptr)) : defaultOf(m.ty);
        if (cls == 1) {
            auto fr = std::make_shared<Frame>();
            fr->self = o;
            fr->cls = 1;
            fr->vars["a"] = coerce(Ty::Int, args[0]);
            std::vector<Value> sup;
            for (const auto& k : t_.ctor[1].superArgs->kids) sup.push_back(eval(k, fr));
            call(t_.ctor[0], sup, o);
            // The body sees what the super call's arguments did to a.
            std::vector<Value> after = args;
            after[0] = fr->vars["a"];
            call(t_.ctor[1], after, o);
        } else {
            call(t_.ctor[0], args, o);
        }
        Value v;
        v.t = Ty::Obj;
        v.o = o;
        return v;
    }

    Value method(const std::shared_ptr<Object>& o, const std::string& name, const std::vector<Value>& args, int cls) {
        const Func* f = name == "calc" ? (cls == 1 && t_.overrides[0] ? &t_.calc[1] : &t_.calc[0])
                                       : (cls == 1 && t_.overrides[1] ? &t_.describe[1] : &t_.describe[0]);
        return call(*f, args, o);
    }

    Value call(const Func& f, const std::vector<Value>& args, const std::shared_ptr<Object>& self, FrameP env = nullptr) {
        if (++depth_ > 60) throw Reject{};
        auto fr = std::make_shared<Frame>();
        fr->parent = env;
        fr->self = self;
        fr->cls = f.cls;
        if (f.name.empty() && f.cls == 0 && !env) statics_["made"] = num(statics_["made"].n + 1);
        for (size_t i = 0; i < f.params.size(); ++i)
            fr->vars[f.params[i].name] = coerce(f.params[i].ty, i < args.size() ? args[i] : eval(f.params[i].def, fr));
        if (!f.rest.empty()) {
            Value r;
            r.t = Ty::Arr;
            r.a = std::make_shared<std::vector<Value>>();
            for (size_t i = f.params.size(); i < args.size(); ++i) r.a->push_back(args[i]);
            fr->vars[f.rest] = r;
        }
        for (size_t i = 0; i < f.locals.size(); ++i)
            fr->vars[f.locals[i].first] = f.locals[i].second ? coerce(f.localTypes[i], eval(f.locals[i].second, fr))
                                                             : defaultOf(f.localTypes[i]);
        Flow fl = block(f.body, fr);
        Value r;
        if (fl.k == Flow::Return) r = fl.ret;
        else if (f.result) r = eval(f.result, fr);
        --depth_;
        return f.ret == Ty::Any ? r : coerce(f.ret, r);
    }

    Flow block(const Block& b, const FrameP& fr) {
        for (const auto& s : b) {
            Flow f = exec(s, fr);
            if (f.k != Flow::Normal) return f;
        }
        return {};
    }

    // What a loop does with the flow its body ended with; true to leave it.
    static bool leaves(Flow& f, const std::string& label, bool& out) {
        if (f.k == Flow::Break && (f.label.empty() || f.label == label)) {
            f = {};
            out = true;
            return true;
        }
        if (f.k == Flow::Continue && (f.label.empty() || f.label == label)) {
            f = {};
            return false;
        }
        if (f.k != Flow::Normal) {
            out = true;
            return true;
        }
        return false;
    }

    Flow exec(const StmtP& s, const FrameP& fr) {
        tick();
        switch (s->k) {
            case S::Assign: {
                Ty ty;
                Value* p = place(s->target, fr, ty);
                const std::string& op = s->name;
                if (op == "=") {
                    Value v = eval(s->e, fr);
                    store(s->target, place(s->target, fr, ty), ty, v);
                } else if (op == "||=" || op == "&&=") {
                    if (truthy(*p) == (op == "&&=")) {
                        Value v = eval(s->e, fr);
                        store(s->target, place(s->target, fr, ty), ty, v);
                    }
                } else {
                    const Value old = read(s->target, p);
                    Value v = eval(s->e, fr);
                    Value r = arith(op.substr(0, op.size() - 1), s->target, s->e, old, v);
                    if (r.t == Ty::Str && r.s.size() > 3000) throw Reject{};
                    store(s->target, place(s->target, fr, ty), ty, r);
                }
                return {};
            }
            case S::IncDec: {
                Ty ty;
                Value* p = place(s->target, fr, ty);
                store(s->target, p, ty, step(ty, read(s->target, p), s->name));
                return {};
            }
            case S::Trace: out.push_back(tag_ + " " + text(eval(s->e, fr))); return {};
            case S::If: return truthy(eval(s->e, fr)) ? block(s->body, fr) : block(s->other, fr);
            case S::Switch: {
                const Value v = eval(s->e, fr);
                size_t start = s->cases.size();
                for (size_t i = 0; i < s->cases.size() && start == s->cases.size(); ++i)
                    for (int l : s->cases[i].first)
                        if (v.t == Ty::Str ? v.s == kSwitchTexts[l + 1] : l == v.n) start = i;
                if (start == s->cases.size())
                    for (size_t i = 0; i < s->cases.size(); ++i)
                        if (s->cases[i].first.empty()) start = i;
                for (size_t i = start; i < s->cases.size(); ++i) {
                    Flow f = block(s->cases[i].second, fr);
                    if (f.k == Flow::Break && f.label.empty()) return {};
                    if (f.k != Flow::Normal) return f;
                    if (s->caseBreak[i]) return {};
                }
                return {};
            }
            case S::For: case S::While: case S::Do: {
                const bool down = s->k == S::For && s->post;
                fr->vars[s->name] = num(down ? s->count : 0);
                bool exited = false;
                while (true) {
                    const double c = fr->vars[s->name].n;
                    if (s->k != S::Do && !(down ? c > 0 : c < s->count)) break;
                    if (s->k != S::For) fr->vars[s->name].n += 1;
                    Flow f = block(s->body, fr);
                    if (leaves(f, s->label, exited)) {
                        if (f.k != Flow::Normal) return f;
                        break;
                    }
                    if (s->k == S::For) {
                        fr->vars[s->name].n += down ? -1 : 1;
                        block(s->fin, fr);
                    }
                    if (s->k == S::Do && !(fr->vars[s->name].n < s->count)) break;
                }
                return {};
            }
            case S::ForIn: case S::ForEach: {
                Value coll = eval(s->e, fr);
                const size_t n = coll.a->size();
                bool exited = false;
                for (size_t i = 0; i < n; ++i) {
                    fr->vars[s->name] = s->k == S::ForIn ? str(std::to_string(i)) : (*coll.a)[i];
                    Flow f = block(s->body, fr);
                    if (leaves(f, s->label, exited)) {
                        if (f.k != Flow::Normal) return f;
                        break;
                    }
                }
                return {};
            }
            case S::Break: {
                Flow f;
                f.k = Flow::Break;
                f.label = s->label;
                return f;
            }
            case S::Continue: {
                Flow f;
                f.k = Flow::Continue;
                f.label = s->label;
                return f;
            }
            case S::Try: {
                Flow f;
                bool pending = false;
                Thrown again;
                try {
                    f = block(s->body, fr);
                } catch (const Thrown& th) {
                    out.push_back(tag_ + " caught " + th.message);
                    try {
                        f = block(s->other, fr);
                    } catch (const Thrown& th2) {
                        if (!s->hasFinally) throw;
                        pending = true;
                        again = th2;
                    }
                }
                if (s->hasFinally) {
                    Flow g = block(s->fin, fr);
                    if (g.k != Flow::Normal) return g;
                }
                if (pending) throw again;
                return f;
            }
            case S::Throw: throw Thrown{text(eval(s->e, fr))};
            case S::Return: {
                Flow f;
                f.k = Flow::Return;
                f.ret = eval(s->e, fr);
                return f;
            }
            case S::Eval: eval(s->e, fr); return {};
            case S::Push: {
                Value a = eval(s->target, fr);
                Value v = eval(s->e, fr);
                a.a->push_back(coerce(elementOf(s->target->ty), v));
                return {};
            }
        }
        return {};
    }
};

}  // namespace

Program generate(int seed, const Features& features) {
    for (int attempt = 0;; ++attempt) {
        Gen gen("G" + std::to_string(seed), static_cast<uint64_t>(seed) * 97 + attempt, features);
        gen.build();
        Tree& t = gen.tree();
        Program p;
        p.seed = seed;
        p.cls = t.g;
        p.tag = "g" + std::to_string(seed);
        try {
            Interp in(t, features, p.tag);
            in.run();
            p.expected = std::move(in.out);
        } catch (const Reject&) {
            if (attempt < 50) continue;
            throw;
        }
        Printer pr(t);
        pr.tag = p.tag;
        pr.minimal = seed % 2 == 0;
        std::string g = "package\n{\n\tpublic class " + t.g + "\n\t{\n";
        for (const auto& m : t.statics) g += "\t\t" + pr.member(m, "private static var ") + "\n";
        for (size_t i = 0; i < t.funcs.size(); ++i)
            pr.function(t.funcs[i], 2, g, std::string(i + 1 == t.funcs.size() ? "public" : "private") + " static function " + t.funcs[i].name);
        g += "\t}\n}\n";
        p.sources[t.g + ".as"] = g;
        for (int k = 0; k < 2; ++k) {
            const std::string& name = k ? t.b : t.a;
            std::string s = "package\n{\n\tpublic class " + name + (k ? " extends " + t.a : " implements " + t.g + "I") + "\n\t{\n";
            if (k == 0) {
                s += "\t\tpublic static var made:int = 0;\n";
                s += "\t\tpublic static function get total():int { return made * 3; }\n";
                s += "\t\tprivate var _p:" + typeName(t.pTy, t) + ";\n";
            }
            for (const auto& m : t.fields[k]) s += "\t\t" + pr.member(m, "public var ") + "\n";
            pr.function(t.ctor[k], 2, s, "public function " + name);
            if (k == 0) {
                s += "\t\tpublic function get p():" + typeName(t.pTy, t) + " { return _p; }\n";
                s += "\t\tpublic function set p(value:" + typeName(t.pTy, t) + "):void { _p = value + 1; }\n";
                pr.function(t.twice, 2, s, "public static function twice");
            }
            if (k == 1 && t.overridesGetter)
                s += "\t\toverride public function get p():" + typeName(t.pTy, t) + " { return super.p + 10; }\n";
            if (k == 0 || t.overrides[0]) pr.function(t.calc[k], 2, s, std::string(k ? "override " : "") + "public function calc");
            if (k == 0 || t.overrides[1]) pr.function(t.describe[k], 2, s, std::string(k ? "override " : "") + "public function describe");
            s += "\t}\n}\n";
            p.sources[name + ".as"] = s;
        }
        p.sources[t.g + "I.as"] = "package\n{\n\tpublic interface " + t.g + "I\n\t{\n\t\tfunction calc(n:int):Number;\n"
                                  "\t\tfunction describe():String;\n\t}\n}\n";
        return p;
    }
}

}  // namespace as3gen
