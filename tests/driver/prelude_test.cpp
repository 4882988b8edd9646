// The runtime prelude and the Oskel head, run under Node.js inside rendered
// modules.
#include <gtest/gtest.h>

#include <string>

#include "formatScript.h"
#include "prelude.h"
#include "support/classes.h"

namespace {

// Renders the default module (with the prelude) into a temporary folder.
class PreludeRun : public as3::ModuleFolder {
protected:
    PreludeRun() : ModuleFolder("vellox_prelude") {}

    // The default module with script and init list, as the build writes it.
    // The checks follow the init call, like the start code.
    std::string render(const std::string& script, const std::string& initList = "", const std::string& checks = "") {
        // These settings live in the static main module, not in the fixture, so render sets each
        // one that it depends on.
        MainOneScriptFile.noPrelude = false;
        MainOneScriptFile.fileName = "main.js";
        MainOneScriptFile.initClassList = initList;
        // This turns the comma list into the init code in place. It has to come before the next
        // line, which pastes the result between the classes and the checks: the classes must exist
        // when the init code runs, and the checks read what it has set up.
        MainOneScriptFile.endInitScript();
        MainOneScriptFile.script = script + MainOneScriptFile.initClassList + "\r\n" + checks;
        // The init code is already part of script, so the list is emptied before saveAll writes
        // the module.
        MainOneScriptFile.initClassList.clear();
        EXPECT_TRUE(OneScriptFile::saveAll());
        return support::slurp(dir_ / "main.js");
    }

    // Runs the rendered module with window as the global object; then the
    // checks, which see the module's globals.
    std::string run(const std::string& module, const std::string& after = "") {
        std::string out;
        // The prelude expects a browser. Node.js has neither window nor document, so the global
        // object stands in for the first and an empty object for the second. Module and checks go
        // into one file and share its globals.
        const std::string page = "globalThis.window=globalThis;globalThis.document={};\n" + module + "\n" + after;
        EXPECT_TRUE(support::runNodeScript(dir_ / "run.js", page, out)) << out;
        return out;
    }
};

// Classes written in the form the class emitter uses: registration, members,
// accessors, non-enumerable lists, lazy statics and static initialisers.
const char* kClasses = R"JS(
Quor.interface('a.IThing');
Quor.interface('a.IMore','a.IThing');

//class a.Base
var Base=(function(){
function Base(){
this.hits=1;
}
__class(Base,'a.Base'{T});

var __proto=Base.prototype;
Quor.imps(__proto,{"a.IMore":true})

__proto.area=function(){return 2;}
__proto.name=function(){return 'base';}
__getset(0,__proto,'size',function(){return this._size;},function(value){this._size=value*2;});

__getset(1,Base,'total',function(){return Base._t;},function(value){Base._t=value;});

__uns(__proto,['area','name']);
Base.made=5;
Base.counter=0;
__static(Base,
['list',function(){return this.list=[Base.made];},'calls',function(){return this.calls=Base.counter++;}
]);
Base.__init$=function(){
Base.ready=(Base.ready||0)+1;
}
return Base;
})()

//class b.Sub extends a.Base
var Sub=(function(_super){
function Sub(){
Sub.__super.call(this);
this.own=2;
}
__class(Sub,'b.Sub'{F},_super);

var __proto=Sub.prototype;
__proto.area=function(){return _super.prototype.area.call(this)*10;}
__getset(0,__proto,'size',_super.prototype._$get_size,function(value){Quor.superSet(_super,this,'size',value+1);});

return Sub;
})(Base)

//class c.Foo
var Foo$1=(function(){
function Foo(){
}
__class(Foo,'c.Foo'{T},null,'Foo$1');

return Foo;
})()

//class Top
var Top=(function(){
function Top(){
}
__class(Top,'Top'{T});

return Top;
})()

//class quor.Thing
var Thing=(function(){
function Thing(){
}
__class(Thing,'quor.Thing'{T});

return Thing;
})()

//class m.Main
var Main=(function(){
var Util;
function Main(){
}
__class(Main,'m.Main'{T});

Main.__init$=function(){
//class Util
Util=(function(){
function Util(){
}
__class(Util,''{T});

return Util;
})()
Main.util=new Util();
}
return Main;
})()
)JS";

// The classes with the registration's Dictionary argument when it is on.
std::string classes(bool dic) {
    // {T} and {F} mark the place of the Dictionary argument. With dic on,
    // "__class(Base,'a.Base'{T})" becomes "__class(Base,'a.Base',true)"; with it off, the mark
    // vanishes and the superclass moves up to third place.
    std::string s = kClasses;
    // Each search starts again at the beginning of the text. The loop ends because no replacement
    // contains a mark itself.
    for (auto [from, to] : {std::pair<std::string, std::string>{"{T}", dic ? ",true" : ""}, {"{F}", dic ? ",false" : ""}})
        for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
    return s;
}

// The order of the checks matters. The for-in over b comes before b.size=3, which would add _size
// to its keys, and the list entry is looked up with Object.keys before Base.list is first read.
// Sub's setter adds 1 and Base's doubles, so 3 gives 6 on b and (3+1)*2=8 on s. The first read of
// Base.calls replaces the lazy accessor with its value, so a second read gives 0 again and the
// counter stays at 1.
const char* kChecks = R"JS(
var r={};
var s=new Sub(),b=new Base();
r.chain=s instanceof Base&&s.hits===1&&s.own===2&&Sub.__super===Base&&Quor.__isClass(Sub)&&!Quor.__isClass({});
r.area=s.area();
var keys=[];for(var k in b) keys.push(k);
r.keys=keys.join(',');
b.size=3;s.size=3;
r.size=[b.size,s.size];
Base.total=7;
r.total=[Base.total,Base._t,typeof Base._$GET_total];
r.lazyEnumerable=Object.keys(Base).indexOf('list')>=0;
r.list=Base.list;
r.calls=[Base.calls,Base.calls,Base.counter];
r.init=[Base.ready,Main.util instanceof Object,Main.util.constructor.__className];
r.types=[Quor.__typeof(s,a.IThing),Quor.__typeof(b,'a.IMore'),Quor.__typeof({},a.IThing),
  Quor.__typeof(s,Base),Quor.__typeof(s,'a.Base'),Quor.__typeof(b,'b.Sub'),Quor.__typeof('x',String),Quor.__typeof(0,Number),Quor.__as(b,Sub),Quor.__as(s,Base)===s];
r.own=[b.hasOwnProperty('area'),s.hasOwnProperty('name'),b.hasOwnProperty('nothing'),s.hasOwnProperty('own')];
r.names=[Quor.__classmap['b.Sub']===Sub,window.b.Sub===Sub,Quor.Top===Top,Quor.Thing===Thing,window.c.Foo===Foo$1,
  Foo$1.__className,window.Top===Top];
r.newvec=[Quor.__newvec(3,0),Quor.__newvec(-1,0)];
r.substr=[Quor.__substr.call('abcdef',1,-2),Quor.__substr.call('abcdef',2),Quor.__substr.call('abcdef',1,2)];
r.copy=[Quor.__copy(null,{a:1}),Quor.__copy({},null)];
console.log(JSON.stringify(r));
)JS";

TEST_F(PreludeRun, ClassSystemRunsEmittedClasses) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // The class system has to give the same results with the Oskel head in the module and without
    // it, so one expected text serves both passes.
    for (bool oskel : {true, false}) {
        SCOPED_TRACE(oskel ? "Oskel runtime" : "no Oskel runtime");
        // The first pass leaves its modules in static state, which has to go before the second
        // render.
        OneScriptFile::ResetForTests();
        _ompilerOptions_.useOskel = oskel;
        // This must agree with the argument of classes() below. The registration function takes
        // its arguments by position, so a superclass without the Dictionary flag in front of it
        // would be read as that flag.
        _ompilerOptions_.enableDic = oskel;
        // Base is listed twice on purpose. Its static initialiser adds 1 to Base.ready, and the
        // expected 1 shows that it runs a single time.
        const std::string out = run(render(classes(oskel), "Base,Main,Base,", kChecks));
        // A length of -2 from position 1 turns "abcdef" into "bcde", so just the last letter is
        // cut. A vector of negative length comes out empty, and a failed cast gives null.
        EXPECT_EQ(out,
                  "{\"chain\":true,\"area\":20,\"keys\":\"hits\",\"size\":[6,8],\"total\":[7,7,\"function\"],"
                  "\"lazyEnumerable\":true,\"list\":[5],\"calls\":[0,0,1],\"init\":[1,true,\"\"],"
                  "\"types\":[true,true,false,true,true,false,true,true,null,true],\"own\":[true,true,false,true],"
                  "\"names\":[true,true,true,true,true,\"c.Foo\",true],\"newvec\":[[0,0,0],[]],"
                  "\"substr\":[\"bcde\",\"cdef\",\"bc\"],\"copy\":[{\"a\":1},null]}\n");
    }
}

TEST_F(PreludeRun, MendedRuntimeFaults) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // Conversion to int wraps at 32 bits: 2147483648 becomes -2147483648 and 4294967297 becomes 1.
    // Text has to be a number as a whole, so '12abc' gives 0 and not 12, while '0x10' gives 16 and
    // the blanks around -7 are ignored. Object keys are numbered when first asked for and then
    // stay: x gets -1, y gets -2, x keeps -1 and z gets -3. The mark that holds the key must not
    // show up in Object.keys.
    const std::string checks = R"JS(
var r={};
r.int=[Quor.__int('12'),Quor.__int('abc'),Quor.__int('12abc'),Quor.__int(3.9),Quor.__int(-3.9),
  Quor.__int(2147483648),Quor.__int(4294967297),Quor.__int(NaN),Quor.__int(null),Quor.__int(undefined),
  Quor.__int('0x10'),Quor.__int(true),Quor.__int(''),Quor.__int(Infinity),Quor.__int(' -7 ')];
var d=Object.getOwnPropertyDescriptor(Array.prototype,'fixed');
var arr=[1];arr.fixed=true;var ks=[];for(var k in [1]) ks.push(k);
r.fixed=[d.writable,d.enumerable,arr.fixed,ks.join(',')];
var o={};
r.hasOwn=[Quor.__hasOwnProperty('x',o),Quor.__hasOwnProperty('x',null)];
r.dic=[new Dictionary() instanceof Dictionary,o instanceof Dictionary,Quor.__typeof(o,Dictionary),
  Dictionary.prototype!==Object.prototype,Quor.__classmap['Dictionary']===Dictionary,oskel.utils.Dictionary===Dictionary];
var x=new Base(),y=new Base(),z=new Sub();
var k=BREVANE.dicKey;
r.keys=[k(x),k(y),k(x),k(z),BREVANE.DICKEYS[k(y)]===y,Object.keys(x).indexOf('__DICKEY__'),String(x),''+z,
  String(Base),''+String,''+Dictionary];
r.throwError=Object.keys(Error.prototype).indexOf('throwError');
console.log(JSON.stringify(r));
)JS";
    // The checks are part of the script here, so they run inside the module and can use its
    // variables Base and Sub directly.
    const std::string out = run(render(classes(true) + checks));
    EXPECT_EQ(out,
              "{\"int\":[12,0,0,3,-3,-2147483648,1,0,0,0,16,1,0,0,-7],\"fixed\":[true,false,true,\"0\"],"
              "\"hasOwn\":[false,false],\"dic\":[true,false,false,true,true,true],"
              "\"keys\":[\"&quordic_-1\",\"&quordic_-2\",\"&quordic_-1\",\"&quordic_-3\",true,-1,"
              "\"[object Base]\",\"[object Sub]\",\"[class Base]\",\"[class String]\",\"[class Dictionary]\"],"
              "\"throwError\":-1}\n");
}

TEST_F(PreludeRun, OskelSortFlags) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // Without flags the order is that of the text, so 9 comes before 10 when descending.
    // UNIQUESORT answers 0 when two elements are equal, and RETURNINDEXEDARRAY gives positions
    // ([3,1,2] yields [1,2,0]) and leaves the array alone. sortOn sorts in place, so most calls
    // work on a slice and rows keeps its order for the index check. There, m is 1, 2, 1, and the
    // tie keeps its order: [0,2,1].
    const std::string checks = R"JS(
var r=[];
r.push([3,1,2].sort());
r.push([10,9,1].sort(Array.NUMERIC));
r.push([10,9,1].sort(Array.NUMERIC|Array.DESCENDING));
r.push([1,9,10].sort(Array.DESCENDING));
r.push(['b','A','c'].sort(Array.CASEINSENSITIVE));
r.push(['b','A','c'].sort());
r.push([1,1,2].sort(Array.UNIQUESORT));
var u=[3,1,2];r.push([u.sort(Array.RETURNINDEXEDARRAY),u]);
r.push([1,3,2].sort(function(a,b){return a-b;},Array.DESCENDING));
r.push([1,3,2].sort(function(a,b){return a-b;}));
var rows=[{n:'10',m:1},{n:'9',m:2},{n:'9',m:1}];
r.push(rows.slice().sortOn('n').map(function(o){return o.n;}));
r.push(rows.slice().sortOn('n',Array.NUMERIC).map(function(o){return o.n;}));
r.push(rows.slice().sortOn('n',Array.NUMERIC|Array.DESCENDING).map(function(o){return o.n;}));
r.push(rows.slice().sortOn(['n','m'],[Array.NUMERIC,Array.NUMERIC|Array.DESCENDING]).map(function(o){return o.n+'/'+o.m;}));
r.push(rows.slice().sortOn(['n','m'],Array.NUMERIC).map(function(o){return o.n+'/'+o.m;}));
r.push(rows.slice().sortOn(['n','m','m'],Array.NUMERIC).map(function(o){return o.n+'/'+o.m;}));
r.push(rows.sortOn('m',Array.RETURNINDEXEDARRAY|Array.NUMERIC));
r.push(rows.slice().sortOn('n',Array.UNIQUESORT));
r.push(rows.slice().sortOn([]).length);
r.push([{n:'b'},{n:'A'}].sortOn('n',Array.CASEINSENSITIVE).map(function(o){return o.n;}));
var o={v:4,get:function(){return this.v;}};
var f1=__bind(o,o.get),f2=__bind(o,o.get);
r.push([f1===f2,f1(),__bind(null,o.get),Object.keys(o).length]);
r.push([QUORFNVOID(),QUORFNSTR(),QUORFNNULL(),QUORFNTRUE(),QUORFNFALSE(),QUORFN0(),QUORFNARRAY(),GETEACH(null)]);
console.log(JSON.stringify(r));
)JS";
    const std::string out = run(render(classes(true) + checks));
    // A list of flags goes field by field, so ascending n with descending m starts with 9/2, while
    // a single flag covers all fields and starts with 9/1. Binding the same method to the same
    // object twice gives one and the same function, and the two keys counted on o show that
    // nothing enumerable was added to it.
    EXPECT_EQ(out,
              "[[1,2,3],[1,9,10],[10,9,1],[9,10,1],[\"A\",\"b\",\"c\"],[\"A\",\"b\",\"c\"],0,[[1,2,0],[3,1,2]],"
              "[3,2,1],[1,2,3],[\"10\",\"9\",\"9\"],[\"9\",\"9\",\"10\"],[\"10\",\"9\",\"9\"],"
              "[\"9/2\",\"9/1\",\"10/1\"],[\"9/1\",\"9/2\",\"10/1\"],[\"9/1\",\"9/2\",\"10/1\"],[0,2,1],0,3,"
              "[\"A\",\"b\"],[true,4,null,2],[null,\"\",null,true,false,0,[],[]]]\n");
}

// Keys of typed Dictionary indexes: objects (instances of compiled classes
// too) and functions by themselves, other values by their text.
TEST_F(PreludeRun, DictionaryKeysOfObjects) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // These checks follow the module, so they reach the class by its registered name, a.Base. The
    // entries stored under k('s') and k(1) are read back as d['s'] and d[1], which shows that
    // strings and numbers need no mark. The count of 0 for o1 shows that its mark is hidden.
    const std::string out = run(render(classes(true)), R"JS(
var d=new Dictionary(),k=BREVANE.dicKey,o1={},o2={},f1=function(){},f2=function(){},l=[1],x=new a.Base();
var y=new a.Base();
d[k(o1)]=1;d[k(o2)]=2;d[k(f1)]=3;d[k(f2)]=4;d[k(l)]=5;d[k('s')]=6;d[k(1)]=7;d[k(x)]=8;d[k(y)]=9;
console.log(JSON.stringify([d[k(o1)],d[k(o2)],d[k(f1)],d[k(f2)],d[k(l)],d['s'],d[1],d[k(x)],d[k(y)],k(null),
  Object.keys(o1).length,k(o1) in d]));
)JS");
    EXPECT_EQ(out, "[1,2,3,4,5,6,7,8,9,null,0,true]\n");
}

// The AS3 parts of Array and Date are there without the Oskel runtime too;
// is and as with int and uint go through the runtime's type test.
TEST_F(PreludeRun, StandaloneArrayDateAndValueTypes) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // Both options are turned off before render, since they decide what goes into the module.
    _ompilerOptions_.useOskel = false;
    _ompilerOptions_.enableDic = false;
    // The script is empty, so nothing but the prelude can supply these methods. The date is 15
    // January 2020, a Wednesday, hence day 3; months count from 0, so adding 1 gives 1. No own
    // keys on d means the setters changed the date itself and did not store plain properties. 5.5
    // is no int and -1 no uint, but 3000000000 fits a uint although it is too large for an int.
    const std::string out = run(render(""), R"JS(
var r=[];
r.push([10,9,100,1].sort(Array.NUMERIC|Array.DESCENDING));
r.push([{n:3},{n:20},{n:1}].sortOn('n',Array.NUMERIC).map(function(o){return o.n;}));
var d=new Date(2020,0,15,10,30);
r.push([d.fullYear,d.month,d.date,d.day,d.hours,d.minutes,d.time===d.getTime()]);
d.fullYear=2021;d.month+=1;
r.push([d.getFullYear(),d.getMonth(),Object.keys(d).length]);
r.push([Quor.__as(5,int),Quor.__as(5.5,int),Quor.__as(-1,uint),Quor.__as('x',Number),Quor.__typeof(3000000000,uint)]);
console.log(JSON.stringify(r));
)JS");
    EXPECT_EQ(out, "[[100,10,9,1],[1,3,20],[2020,0,15,3,10,30,true],[2021,1,0],[5,null,null,null,true]]\n");
}

TEST_F(PreludeRun, DebugCheckers) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // The flag can act only on the text of the module, so it has to be set before render writes
    // it.
    __ISDEBUG__ = true;
    const std::string out = run(render(classes(true)),
                                "console.log(JSON.stringify([__DEBUGTYPE__(3,'int'),__DEBUGTYPE__(3.5,'int'),"
                                "__DEBUGTYPE__(1e21,'uint'),__DEBUGTYPE__(2,'Number'),__DEBUGTYPE__(null,'String'),"
                                "__DEBUGTYPE__('x','Boolean'),__DEBUGTYPE__(1,'Foo'),__DEBUGAS__(null,Number),"
                                "__DEBUGAS__(4,Number),__DEBUGAS__(new a.Base(),a.Base) instanceof a.Base]));\n");
    // Null passes as a String, an unknown type name such as 'Foo' gives null instead of true or
    // false, and a cast hands back the value itself.
    EXPECT_EQ(out, "[true,false,true,true,true,false,null,null,4,true]\n");
}

// The deferred-registration stub queues the module where there is no window.
TEST_F(PreludeRun, DeferredStubWithoutWindow) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    _ompilerOptions_.useOskel = false;
    _ompilerOptions_.enableDic = false;
    OneScriptFile* m = OneScriptFile::AddJsModule("/src/lib/", "lib.js", false, false, 1000);
    ASSERT_NE(m, nullptr);
    // The next steps need a valid pointer, which is why the check above is an ASSERT: it leaves
    // the test instead of going on.
    m->script = "\tvar here=1;";
    MainOneScriptFile.fileName = "main.js";
    ASSERT_TRUE(OneScriptFile::saveAll());
    std::string out;
    // The library runs in a context of its own whose global object is box. Nothing defines window
    // there, so the module has to queue itself, and its globals can be read from box afterwards.
    // The path of the library is passed as an argument of the script.
    EXPECT_TRUE(support::runNodeScript(
        dir_ / "vm.js",
        "var vm=require('vm'),fs=require('fs');var box={};\n"
        "vm.runInNewContext(fs.readFileSync(process.argv[2],'utf8'),box);\n"
        "console.log(typeof box.quorlib,box._quorlibs.length,box._quorlibs[0].i,typeof box._quorlibs[0].f);\n",
        out, support::quote((dir_ / "lib.js").string())))
        << out;
    // The queue holds one entry: the number 1000 given to AddJsModule, and the module's code
    // wrapped in a function.
    EXPECT_EQ(out, "function 1 1000 function\n");
}

TEST_F(PreludeRun, WarningCommentCannotBeEndedEarly) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    CompileWarning = "1 file:///a.as (3):warning:bad */ throw 1; /*\r\n";
    const std::string text = render("");
    EXPECT_NE(text.find("bad * / throw 1; /*\r\n*/"), std::string::npos);
    EXPECT_EQ(text.find("*/ throw"), std::string::npos);
    // Running the module confirms it: had the comment ended early, the throw would make the script
    // fail.
    run(text);
}

TEST(PreludeText, DictionaryPatchFindsTheRegistrationFunction) {
    const std::string& text = prelude::runtime();
    // The Dictionary support swaps this exact text for a head with one more parameter. If the
    // runtime were edited so that the text no longer occurred, there would be nothing to swap.
    EXPECT_NE(text.find(prelude::kClassHead), std::string::npos);
    EXPECT_EQ(text.find("\r"), std::string::npos);
    EXPECT_EQ(prelude::oskelHead().find("\r"), std::string::npos);
    EXPECT_EQ(text.find("\n    "), std::string::npos) << "indented with tabs";
}

TEST_F(PreludeRun, DictionarySupportPatchesTheRenderedPrelude) {
    _ompilerOptions_.enableDic = true;
    // Only the text is examined, so this test does not need Node.js.
    std::string text = render("");
    // The flag is the third parameter, in front of the superclass, which is the order that
    // classes(true) writes.
    EXPECT_NE(text.find("class:function(o,fullName,dic,_super,miniName){"), std::string::npos);
    EXPECT_EQ(text.find(prelude::kClassHead), std::string::npos);
    EXPECT_NE(text.find("BREVANE.toStringForDic=function"), std::string::npos);

    // A new start, so that the second text cannot carry anything over from the patched one.
    OneScriptFile::ResetForTests();
    _ompilerOptions_.enableDic = false;
    text = render("");
    EXPECT_NE(text.find(prelude::kClassHead), std::string::npos);
    EXPECT_EQ(text.find("dic,_super"), std::string::npos);
    EXPECT_EQ(text.find("Dictionary=function"), std::string::npos);
}

// AS3 classes through class emission and the formatter, run in a module.
class PreludeEndToEnd : public cls::ClassFiles {};

TEST_F(PreludeEndToEnd, CompiledClassesRunAgainstThePrelude) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // The options are global and this test changes the output folder, so a copy is kept and put
    // back at the end.
    CompilerOptions saved = _ompilerOptions_;
    OneScriptFile::ResetForTests();
    Parse* a = parse("a/Shape.as",
                     "package a {\n public class Shape {\n  public function area():Number { return 2; }\n"
                     "  public function get size():Number { return 7; }\n }\n}\n");
    Parse* b = parse("b/Square.as",
                     "package b {\n import a.Shape;\n public class Square extends Shape {\n"
                     "  override public function area():Number { return 30; }\n }\n}\n");
    // The two files are parsed one by one, so the link from Square to Shape is made by hand before
    // any class is emitted.
    cls::extend(mainOf(b), mainOf(a));
    std::string js;
    // The base class goes first: the code of Square needs Shape to exist at the moment it is
    // loaded.
    for (Parse* p : {a, b}) p->toJsScript(js, p, 0, 0);
    std::string text = formatScript(js);
    std::string crlf;
    // The formatter's line feeds become CRLF, the line ending that render uses for module text as
    // well.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // File names are appended directly to the folder, hence the slash at the end.
    _ompilerOptions_.outputDir = dir_.string() + "/";
    MainOneScriptFile.noPrelude = false;
    MainOneScriptFile.fileName = "main.js";
    MainOneScriptFile.script = crlf;
    ASSERT_TRUE(OneScriptFile::saveAll());
    std::string out;
    EXPECT_TRUE(support::runNodeScript(
        dir_ / "run.js",
        "globalThis.window=globalThis;globalThis.document={};\n" + support::slurp(dir_ / "main.js") +
            "\nvar q=new b.Square();\nconsole.log(q instanceof a.Shape,q.area(),q.size,b.Square.__className);\n",
        out))
        << out;
    // 30 comes from the override, 7 from the getter that Square inherits from Shape.
    EXPECT_EQ(out, "true 30 7 b.Square\n") << js;
    _ompilerOptions_ = saved;
    OneScriptFile::ResetForTests();
}

}  // namespace
