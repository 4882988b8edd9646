// The fixed scripts of the output: the runtime prelude (the Quor class
// system), the Oskel head, the debug checkers and the Dictionary lines.
#include "prelude.h"

namespace prelude {

namespace {

// The scripts below are written with four-space indentation; the output
// indents with tabs.
std::string tabbed(const char* text) {
    // Only the indentation at the start of a line is converted, so runs of spaces inside the
    // scripts' code and string literals come through unchanged.
    std::string out;
    // Starts as true because a script may begin with indentation directly behind its opening
    // delimiter, with no line feed before it, as kStandaloneHead and kOskelHead do.
    bool lineStart = true;
    for (const char* p = text; *p;) {
        // The tests run left to right and stop at the first character that is not a space, so a
        // text that ends within the four positions is not read past its NUL.
        if (lineStart && p[0] == ' ' && p[1] == ' ' && p[2] == ' ' && p[3] == ' ') {
            out += '\t';
            p += 4;
            // Skips the update of lineStart, which stays true, so that the next four spaces become
            // a tab as well: eight spaces give two tabs. Six spaces give one tab, and the two left
            // over are copied as spaces, because the first of them ends the indentation.
            continue;
        }
        // Has to be set before p moves on, since it describes the character copied by the next
        // statement. After a line feed the indentation test is active again; after any other
        // character it stays off until the next line feed.
        lineStart = *p == '\n';
        out += *p++;
    }
    return out;
}

// Opens the function whose result becomes Quor and leaves it open; kClose holds the return and the
// closing brackets. Text placed between the two can therefore use own$, members$, presort$,
// sortBy$, hostClasses$ and the other local names. The for-in loop that fills members$ runs once
// the Quor literal and Quor.__object are complete, and Quor.class and Quor.interface consult it so
// that a project type cannot replace one of the class system's own entries. A member added to Quor
// after that loop has to be entered in members$ by hand, as kStandaloneHead does for bind.
const char* const kRuntime = R"JS(
/************************************************************
 * Quor runtime class system                      2018-10-23
 ************************************************************/
var Quor=window.Quor=(function(window,document){
    var own$=Object.prototype.hasOwnProperty;
    // The object that holds the last segment of a dotted name; missing
    // segments become empty objects. Null when the path is blocked.
    var parentOf$=function(name){
        var parts=String(name).split('.'),cur=window;
        for(var i=0;i<parts.length-1;i++){
            if(cur[parts[i]]===undefined||cur[parts[i]]===null) cur[parts[i]]={};
            cur=cur[parts[i]];
            if(typeof cur!=='object'&&typeof cur!=='function') return null;
        }
        return cur;
    };
    var lastOf$=function(name){
        name=String(name);
        return name.substring(name.lastIndexOf('.')+1);
    };
    // The texts of AS3: "[object Name]" for an instance of a class without
    // a toString of its own, "[class Name]" for a class.
    var nameOf$=function(c){
        var n=c&&own$.call(c,'__className')?c.__className:'';
        return n?lastOf$(n):(c&&c.name)||'Object';
    };
    var objectText$=function(){return '[object '+nameOf$(this.__class)+']';};
    var classText$=function(){return '[class '+nameOf$(this)+']';};
    var hostClasses$=function(names){
        for(var i=0;i<names.length;i++){
            var c=window[names[i]];
            if((typeof c==='function'||(c&&typeof c==='object'))&&!own$.call(c,'toString'))
                Quor.un(c,'toString',(function(text){return function(){return text;};})('[class '+names[i]+']'));
        }
    };
    // A static whose initialiser runs on first use, with the class as this.
    // The value is stored as a defined property: a plain assignment would not
    // reach statics named like a function's own name or length. Initialisers
    // that come back to the static (a cycle) read it as not yet set.
    var lazy$=function(_class,name,init){
        var done=false,busy=false;
        var store=function(value){
            Object.defineProperty(_class,name,{value:value,writable:true,enumerable:true,configurable:true});
        };
        Object.defineProperty(_class,name,{enumerable:true,configurable:true,
            get:function(){
                if(busy) return undefined;
                if(!done){
                    done=true;
                    busy=true;
                    var value;
                    try{ value=init.call(_class); }
                    finally{ busy=false; store(value); }
                }
                return _class[name];
            },
            set:function(value){
                done=true;
                store(value);
            }
        });
    };
    // The super constructor as a subclass calls it. A host error class
    // called on this sets nothing, so the message is stored here.
    var superInit$=function(_super){
        if(own$.call(_super,'__isclass')||(_super!==Error&&!(_super.prototype instanceof Error))) return _super;
        var init=function(message,id){
            if(message!==undefined) Quor.un(this,'message',String(message));
            if(id!==undefined) Quor.un(this,'errorID',id|0);
            if(typeof Error.captureStackTrace==='function') Error.captureStackTrace(this,init);
        };
        init.prototype=_super.prototype;
        return init;
    };
    var Quor={
        __internals:{},
        __packages:{},
        __classmap:{'Object':Object,'Function':Function,'Array':Array,'String':String},
        __sysClass:{'object':'Object','array':'Array','string':'String','dictionary':'Dictionary'},
        __propun:{writable:true,enumerable:false,configurable:true},
        __presubstr:String.prototype.substr,
        __substr:function(ofs,sz){
            var s=String(this);
            if(arguments.length<2) return Quor.__presubstr.call(s,ofs);
            return Quor.__presubstr.call(s,ofs,sz>0?sz:s.length+sz);
        },
        __init:function(_classs){
            if(!_classs) return;
            for(var i=0;i<_classs.length;i++){
                var c=_classs[i];
                if(!c||typeof c.__init$!=='function'||own$.call(c,'__inited$')) continue;
                Quor.un(c,'__inited$',true);
                c.__init$();
            }
        },
        __isClass:function(o){
            return !!o&&(o.__isclass===true||o===Object||o===String||o===Array);
        },
        __newvec:function(sz,value){
            sz=Quor.__int(sz);
            var a=new Array(sz>0?sz:0);
            for(var i=0;i<a.length;i++) a[i]=value;
            return a;
        },
        // vector.length=sz: new slots get the element type's default.
        __veclen:function(a,sz,value){
            sz=sz>>>0;
            for(var i=a.length;i<sz;i++) a[i]=value;
            a.length=sz;
            return sz;
        },
        // Vector.<T>(x) for the types whose elements convert: a new array.
        __vecOf:(function(){
            function of(conv){
                return function(a){
                    var n=a==null?0:a.length>>>0,r=new Array(n);
                    for(var i=0;i<n;i++) r[i]=conv(a[i]);
                    return r;
                };
            }
            return {
                'int':of(function(v){return Number(v)|0;}),
                'uint':of(function(v){return Number(v)>>>0;}),
                'Number':of(Number),
                'String':of(function(v){return Quor.__str(v);}),
                'Boolean':of(Boolean)
            };
        })(),
        __extend:function(d,b){
            var names=Object.getOwnPropertyNames(b);
            var skip={'prototype':1,'length':1,'name':1,'caller':1,'arguments':1,'__super':1,
                '__className':1,'__isclass':1,'super':1,'__init$':1,'__inited$':1};
            for(var i=0;i<names.length;i++){
                var n=names[i];
                if(own$.call(skip,n)) continue;
                var desc=Object.getOwnPropertyDescriptor(b,n);
                if(desc.get||desc.set) Object.defineProperty(d,n,desc);
                else d[n]=b[n];
            }
            var proto=Object.create(b.prototype);
            var imps={},from=b.prototype&&b.prototype.__imps;
            if(from) for(var k in from) imps[k]=from[k];
            Quor.un(proto,'constructor',d);
            Quor.un(proto,'__imps',imps);
            d.prototype=proto;
            return d;
        },
        __copy:function(dec,src){
            if(!src) return null;
            dec=dec||{};
            for(var k in src) dec[k]=src[k];
            return dec;
        },
        __package:function(name,o){
            if(!name||own$.call(Quor.__packages,name)) return;
            Quor.__packages[name]=true;
            var parent=parentOf$(name),last=lastOf$(name);
            if(parent&&parent[last]===undefined) parent[last]=o||{};
        },
        __hasOwnProperty:function(name,o){
            if(arguments.length<2) o=this;
            if(o===null||o===undefined) return false;
            if(own$.call(o,name)) return true;
            for(var c=o.__class,n=0;c&&c.prototype&&n<1000;c=c.prototype.__super,n++)
                if(own$.call(c.prototype,name)) return true;
            return false;
        },
        __typeof:function(o,value){
            if(o===null||o===undefined||value===null||value===undefined) return false;
            if(value===String) return typeof o==='string'||o instanceof String;
            if(value===Number) return typeof o==='number'||o instanceof Number;
            if(value===Boolean) return typeof o==='boolean'||o instanceof Boolean;
            if(value===window.int) return typeof o==='number'&&(o|0)===o;
            if(value===window.uint) return typeof o==='number'&&(o>>>0)===o;
            if(value===Object) return true;
            if(value.__interface__) value=value.__interface__;
            if(typeof value!=='string') return typeof value==='function'&&o instanceof value;
            if(o.__imps&&o.__imps[value]===true) return true;
            for(var c=o.__class,n=0;c&&n<1000;c=c.__super,n++)
                if(c.__className===value) return true;
            return false;
        },
        __as:function(value,type){
            return Quor.__typeof(value,type)?value:null;
        },
        // new Error(message, id) of a host error class, which drops the id.
        __error:function(E,message,id){
            var e=new E(message);
            if(id!==undefined) Quor.un(e,'errorID',id|0);
            return e;
        },
        // new RegExp(source, flags): null or undefined flags are none.
        __regexp:function(source,flags){
            return new RegExp(source,flags===null?undefined:flags);
        },
        // list.(predicate) of E4X: the elements of an XMLList (an XML counts
        // as a list of itself) for which the predicate, called with the
        // element as this, is true, as a new list. Any other value throws.
        __xfilter:function(list,pred){
            var X=window.XML,L=window.XMLList;
            var isXml=function(v){return typeof X==='function'&&v instanceof X;};
            var many=typeof L==='function'&&list instanceof L;
            // A library may give a list of elements as an array.
            var array=!many&&Array.isArray(list)&&list.length>0&&list.every(isXml);
            if(!many&&!array&&!isXml(list)){
                if(list===null||list===undefined)
                    throw Quor.__error(TypeError,'Error #1009: Cannot access a property or method of a null object reference.',1009);
                var t=typeof list==='number'?'Number':typeof list==='string'?'String':typeof list==='boolean'?'Boolean':
                    list.__className||(list.constructor&&list.constructor.name)||'Object';
                throw Quor.__error(TypeError,'Error #1123: Filter operator not supported on type '+t+'.',1123);
            }
            var n=!many&&!array?1:typeof list.length==='function'?list.length():list.length>>>0;
            var out=array||typeof L!=='function'?[]:new L();
            for(var i=0;i<n;i++){
                var e=many||array?list[i]:list;
                if(!pred.call(e)) continue;
                if(typeof out.push==='function') out.push(e);
                else Array.prototype.push.call(out,e);
            }
            return out;
        },
        // AS3 int(): ToNumber, then truncation and 32-bit wrap; NaN gives 0.
        __int:function(value){
            return Number(value)|0;
        },
        // A value stored into a String: null and undefined give null.
        __str:function(value){
            return value==null?null:String(value);
        },
        interface:function(name,_super){
            if(!name) return;
            var recs=Quor.__internals;
            var rec=own$.call(recs,name)?recs[name]:(recs[name]={self:name,extend:[]});
            if(_super){
                var list=String(_super).split(',');
                for(var i=0;i<list.length;i++){
                    var s=list[i].trim();
                    if(!s) continue;
                    var r=own$.call(recs,s)?recs[s]:(recs[s]={self:s,extend:[]});
                    if(rec.extend.indexOf(r)<0) rec.extend.push(r);
                }
            }
            var parent=parentOf$(name),type={__interface__:name};
            Quor.un(type,'toString',function(){return '[class '+lastOf$(name)+']';});
            if(parent) parent[lastOf$(name)]=type;
            // An interface of the unnamed package is imported as Quor.<name>.
            if(String(name).indexOf('.')<0&&!own$.call(members$,name)) Quor[name]=type;
        },
        class:function(o,fullName,_super,miniName){
            var init;
            if(typeof _super==='function'){
                Quor.__extend(o,_super);
                init=superInit$(_super);
            }else _super=undefined;
            if(fullName){
                Quor.__package(fullName,o);
                Quor.__classmap[fullName]=o;
                if(fullName.indexOf('.',1)>0){
                    if(fullName.indexOf('quor.')===0){
                        miniName=miniName||lastOf$(fullName);
                        if(own$.call(members$,miniName)){
                            window.console.log('Error!,this class['+miniName+'] already exist:',Quor[miniName]);
                        }else{
                            if(own$.call(Quor,miniName))
                                window.console.log('Warning!,this class['+miniName+'] already exist:',Quor[miniName]);
                            Quor[miniName]=o;
                        }
                    }
                }else if(fullName==='Main'){
                    window.Main=o;
                }else{
                    if(own$.call(Quor,fullName))
                        window.console.log('Error!,this class['+fullName+'] already exist:',Quor[fullName]);
                    // The class system's own members are never replaced.
                    if(!own$.call(members$,fullName)) Quor[fullName]=o;
                }
            }
            var p=o.prototype;
            Quor.un(p,'hasOwnProperty',Quor.__hasOwnProperty);
            Quor.un(p,'__class',o);
            Quor.un(p,'__super',_super);
            Quor.un(p,'__className',fullName);
            Quor.un(o,'__super',init);
            Quor.un(o,'__className',fullName);
            Quor.un(o,'__isclass',true);
            Quor.un(o,'super',function(self){
                if(init) init.apply(self,Array.prototype.slice.call(arguments,1));
                return self;
            });
            if(p.toString===Object.prototype.toString) Quor.un(p,'toString',objectText$);
            Quor.un(o,'toString',classText$);
            return o;
        },
        imps:function(dec,src){
            if(!dec||!src) return;
            var table=own$.call(dec,'__imps')?dec.__imps:null;
            if(!table){
                table={};
                var from=dec.__imps;
                if(from) for(var f in from) table[f]=from[f];
                Quor.un(dec,'__imps',table);
            }
            var todo=[],seen={};
            for(var key in src){
                table[key]=true;
                if(own$.call(Quor.__internals,key)) todo.push(Quor.__internals[key]);
            }
            while(todo.length){
                var rec=todo.pop();
                if(own$.call(seen,rec.self)) continue;
                seen[rec.self]=true;
                table[rec.self]=true;
                for(var i=0;i<rec.extend.length;i++) todo.push(rec.extend[i]);
            }
        },
        superSet:function(clas,o,prop,value){
            var f=clas&&clas.prototype&&clas.prototype['_$set_'+prop];
            if(typeof f==='function') f.call(o,value);
        },
        superGet:function(clas,o,prop){
            var f=clas&&clas.prototype&&clas.prototype['_$get_'+prop];
            return typeof f==='function'?f.call(o):null;
        },
        getset:function(isStatic,o,name,getfn,setfn){
            if(!o) return;
            if(typeof getfn!=='function') getfn=undefined;
            if(typeof setfn!=='function') setfn=undefined;
            if(isStatic){
                if(getfn) o['_$GET_'+name]=getfn;
                if(setfn) o['_$SET_'+name]=setfn;
            }else{
                if(getfn) Quor.un(o,'_$get_'+name,getfn);
                if(setfn) Quor.un(o,'_$set_'+name,setfn);
            }
            Object.defineProperty(o,name,{get:getfn,set:setfn,enumerable:false,configurable:true});
        },
        static:function(_class,def){
            if(!_class||!def) return;
            for(var i=0;i+1<def.length;i+=2){
                if(def[i]==='length')
                    Object.defineProperty(_class,'length',{value:def[i+1].call(_class),writable:true,
                        enumerable:false,configurable:true});
                else lazy$(_class,def[i],def[i+1]);
            }
        },
        un:function(obj,name,value){
            if(arguments.length<3) value=obj[name];
            var d=Quor.__propun;
            Object.defineProperty(obj,name,{value:value,writable:d.writable,enumerable:d.enumerable,
                configurable:d.configurable});
            return value;
        },
        uns:function(obj,names){
            if(!obj||!names) return;
            for(var i=0;i<names.length;i++) Quor.un(obj,names[i]);
        }
    };
    // Object's methods as super.m() reaches them from a class without an
    // extends clause.
    Quor.__object=Object.create(Object.prototype);
    Quor.un(Quor.__object,'toString',objectText$);
    Quor.un(Quor.__object,'hasOwnProperty',Quor.__hasOwnProperty);
    var members$={};
    for(var m$ in Quor) members$[m$]=true;
    window.console=window.console || ({log:function(){}});
    window.trace=function(){window.console.log.apply(window.console,arguments);};
    // The AS3 conversion functions int(x) and uint(x), unless the host has them.
    if(typeof window.int!=='function') window.int=function(v){return Quor.__int(v);};
    if(typeof window.uint!=='function') window.uint=function(v){return Quor.__int(v)>>>0;};
    hostClasses$(['Object','Array','String','Number','Boolean','Date','RegExp','Function','Math','JSON','Error',
        'EvalError','RangeError','ReferenceError','SyntaxError','TypeError','URIError','int','uint']);
    Object.defineProperty(Error.prototype,'throwError',{value:function(){throw arguments;},writable:true,enumerable:false,configurable:true});
    //String.prototype.substr=Quor.__substr;
    Object.defineProperty(Array.prototype,'fixed',{value:Array.prototype.fixed||false,writable:true,enumerable:false,configurable:true});
    // The AS3 sort flags of Array: sort(flags), sort(compare, flags), sortOn.
    Array.CASEINSENSITIVE=1;
    Array.DESCENDING=2;
    Array.UNIQUESORT=4;
    Array.RETURNINDEXEDARRAY=8;
    Array.NUMERIC=16;
    // The host's own sort, even when this script runs a second time.
    var presort$=Array.prototype.sort.quor$native||Array.prototype.sort;
    // Compares two values by the AS3 sort flags: numeric (16) or as strings,
    // case-insensitive (1), descending (2).
    var compareBy$=function(flags){
        return function(a,b){
            var r;
            if(flags&16){
                a=Number(a);b=Number(b);
                r=a<b?-1:a>b?1:a===b?0:isNaN(a)?(isNaN(b)?0:1):-1;
            }else{
                a=String(a);b=String(b);
                if(flags&1){a=a.toLowerCase();b=b.toLowerCase();}
                r=a<b?-1:a>b?1:0;
            }
            return flags&2?-r:r;
        };
    };
    // Sorts array by compare, honouring unique (4: 0 and no change when two
    // elements are equal) and indexed (8: the sorted indices, no change).
    var sortBy$=function(array,compare,flags){
        var idx=[],i;
        for(i=0;i<array.length;i++) idx.push(i);
        presort$.call(idx,function(x,y){
            var r=compare(array[x],array[y]);
            return r<0?-1:r>0?1:x-y;
        });
        if(flags&4)
            for(i=1;i<idx.length;i++)
                if(!(compare(array[idx[i-1]],array[idx[i]])<0||compare(array[idx[i-1]],array[idx[i]])>0)) return 0;
        if(flags&8) return idx;
        var sorted=[];
        for(i=0;i<idx.length;i++) sorted.push(array[idx[i]]);
        for(i=0;i<sorted.length;i++) array[i]=sorted[i];
        return array;
    };
    var fieldCompare$=function(names,options){
        var cmps=[];
        for(var i=0;i<names.length;i++)
            cmps.push(compareBy$((options instanceof Array?options[i]:options)|0));
        return function(a,b){
            for(var i=0;i<names.length;i++){
                var r=cmps[i](a==null?undefined:a[names[i]],b==null?undefined:b[names[i]]);
                if(r) return r;
            }
            return 0;
        };
    };
    var flagsOf$=function(options){
        if(!(options instanceof Array)) return options|0;
        var f=0;
        for(var i=0;i<options.length;i++) f|=options[i]|0;
        return f;
    };
    Object.defineProperty(Array.prototype,'sortOn',{writable:true,enumerable:false,configurable:true,
        value:function(name,options){
            if(typeof name==='function') return this.sort(name,options);
            var names=name instanceof Array?name:[name];
            if(!names.length) return this;
            return sortBy$(this,fieldCompare$(names,options),flagsOf$(options)&12);
        }});
    // sort(), sort(compareFunction), sort(options), sort(compareFunction, options).
    var sort$=function(){
        var compare=null,flags=0;
        if(typeof arguments[0]==='function'){
            compare=arguments[0];
            flags=arguments[1]|0;
        }else if(arguments.length){
            flags=arguments[0]|0;
        }
        if(!flags) return compare?presort$.call(this,compare):presort$.call(this);
        if(compare){
            var user=compare;
            compare=flags&2?function(a,b){return -user(a,b);}:user;
        }else{
            compare=compareBy$(flags);
        }
        return sortBy$(this,compare,flags);
    };
    Object.defineProperty(sort$,'quor$native',{value:presort$});
    Object.defineProperty(Array.prototype,'sort',{writable:true,enumerable:false,configurable:true,value:sort$});
    // The AS3 accessors of Date: fullYear, month, date, hours ... time, and
    // their UTC forms, unless the host has them.
    (function(p){
        var names='FullYear,Month,Date,Hours,Minutes,Seconds,Milliseconds,Day,Time,TimezoneOffset'.split(',');
        var define=function(key,get,set){
            if(typeof get!=='function'||key in p) return;
            Object.defineProperty(p,key,{get:get,set:typeof set==='function'?set:undefined,enumerable:false,
                configurable:true});
        };
        for(var i=0;i<names.length;i++){
            var key=names[i].charAt(0).toLowerCase()+names[i].substring(1);
            define(key,p['get'+names[i]],p['set'+names[i]]);
            define(key+'UTC',p['getUTC'+names[i]],p['setUTC'+names[i]]);
        }
    })(Date.prototype);
)JS";

// Quor.bind keeps a WeakMap from receiver to a Map from function to bound function, so two calls
// with the same object and method give the identical function, and a listener can be found again
// for removal. The weak outer key means the cache alone does not keep a receiver alive. A
// primitive receiver cannot be a WeakMap key and gets a new bound function per call, as does any
// receiver on a host without WeakMap. With a null or undefined receiver, f comes back unbound, and
// a value that is not a function comes back as it is.
const char* const kStandaloneHead = R"JS(    // Method closures: one bound function per receiver and method, so that
    // a listener added as a method can be removed as that method again.
    var bound$=typeof WeakMap==='function'?new WeakMap():null;
    Quor.bind=members$.bind=function(o,f){
        if(typeof f!=='function'||o===null||o===undefined) return f;
        if(!bound$||(typeof o!=='object'&&typeof o!=='function')) return f.bind(o);
        var table=bound$.get(o);
        if(!table) bound$.set(o,table=new Map());
        var b=table.get(f);
        if(!b) table.set(f,b=f.bind(o));
        return b;
    };
    // AS3 errors carry a number, 0 unless given, and a stack trace.
    if(!('errorID' in Error.prototype)) Quor.un(Error.prototype,'errorID',0);
    if(!('getStackTrace' in Error.prototype))
        Quor.un(Error.prototype,'getStackTrace',function(){return this.stack||null;});
    // The AS3 error classes that the host lacks.
    ['ArgumentError','DefinitionError','SecurityError','VerifyError','UninitializedError'].forEach(function(name){
        if(typeof window[name]==='function') return;
        var E=function(message,id){
            if(!(this instanceof E)) return new E(message,id);
            if(message!==undefined) Quor.un(this,'message',String(message));
            if(id!==undefined) Quor.un(this,'errorID',id|0);
            if(typeof Error.captureStackTrace==='function') Error.captureStackTrace(this,E);
        };
        E.prototype=Object.create(Error.prototype);
        Quor.un(E.prototype,'constructor',E);
        Quor.un(E.prototype,'name',name);
        window[name]=E;
        hostClasses$([name]);
    });
)JS";

// BIND$ gives each function a number on first use and stores its bound forms in a table on the
// receiver under that number. Both marks are looked up with own$: an object whose prototype
// already has a BIND$__ table must not find it, or it would get methods bound to the prototype. A
// receiver that accepts no new property, such as a frozen object, makes Quor.un throw; the catch
// then returns a plain bound function that is not cached. A primitive or null receiver takes that
// uncached way too.
const char* const kOskelHead = R"JS(    var oskel=window.oskel=window.oskel||{};
    oskel.utils=oskel.utils||{};
    var BREVANE=window.BREVANE||(window.BREVANE={classmap:Quor.__classmap,systemClass:Quor.__sysClass});
    // Bound methods are cached on the receiver by the function's id.
    Object.defineProperty(Function.prototype,'BIND$',{writable:true,enumerable:false,configurable:true,
        value:function(o){
            var id=own$.call(this,'__$BiD___')?this.__$BiD___:Quor.un(this,'__$BiD___',BREVANE.__bindid++);
            if(o===null||o===undefined||(typeof o!=='object'&&typeof o!=='function')) return this.bind(o);
            var table=own$.call(o,'BIND$__')?o.BIND$__:null;
            if(!table){
                try{ table=Quor.un(o,'BIND$__',{}); }catch(e){ return this.bind(o); }
            }
            return table[id]||(table[id]=this.bind(o));
        }});
    BREVANE.__bindid=BREVANE.__bindid||1;
    BREVANE.arraypresort=presort$;
    BREVANE.sortonNameArray2=function(array,name,options){
        return sortBy$(array,fieldCompare$([name[0],name[1]],options),flagsOf$(options)&12);
    };
    BREVANE.sortonNameArray=function(array,name,options){
        return sortBy$(array,fieldCompare$(name,options),flagsOf$(options)&12);
    };
    BREVANE.bind=function(obj,fn){
        return obj===null||obj===undefined||fn===null||fn===undefined?null:fn.BIND$(obj);
    };
)JS";

}  // namespace

// The same characters stand in kRuntime as the head of the class member. The two have to be
// changed together, because a search for this text in the prelude would otherwise find nothing. In
// the Dic form the extra parameter comes third and moves _super and miniName one place back, so
// the calls to Quor.class must pass their arguments to match the head that is written.
const char* const kClassHead = "class:function(o,fullName,_super,miniName){";
// dic marks a class without a toString of its own; it is not read, since
// object keys of a Dictionary are converted where they are used
// (BREVANE.dicKey).
const char* const kClassHeadDic = "class:function(o,fullName,dic,_super,miniName){";
// Ends the function that kRuntime opens. The local Quor object is returned and only then assigned
// to the outer variable and to window.Quor, so code that runs inside the closure has to use the
// local name; window.Quor is not yet this object there. Anything that needs the closure's local
// helpers must come before this text. The line is written with its own tab and line ends and does
// not go through tabbed().
const char* const kClose = "\r\n\treturn Quor;\r\n})(window,document);\r\n";
// Has to precede the runtime, whose first statement assigns to window.Quor and whose end passes
// window and document as arguments. A var is not limited to its block, so the declarations in the
// try and in the catch name the same two variables. When getApp does not exist, or its globalData
// has no window, the try throws with window still undefined; the catch then takes global and
// creates an empty document object on it if there is none. When the try succeeds, the catch is
// skipped and both come from the app's data.
const char* const kMiniGamePrefix =
    "\ntry {\n    var window = getApp().globalData.window;\n    var document = window.document;\n}\ncatch (e){\n"
    "    var window = window || global;\n    var document = document || (window.document = {});\n}\n";

const std::string& runtime() {
    // Converted on the first call and kept, so later calls cost no new pass over the script; C++
    // makes other threads wait while one runs this initialisation. The head text in kClassHead
    // holds no run of spaces and no line start, so it stands in the converted result exactly as in
    // the raw script.
    static const std::string text = tabbed(kRuntime);
    // The same string is handed to every caller, which is why it is const. A caller that wants to
    // insert or replace text has to work on its own copy.
    return text;
}

// Belongs between runtime() and kClose, since it uses the local names Quor, members$ and
// hostClasses$. For each AS3 error class that window lacks it defines a constructor that also
// works without new: E(message, id) notices that this is no E and constructs one. The class is
// stored in window before hostClasses$ is called, because that function looks its names up there
// to give them their "[class Name]" text. The number passed as id goes through id|0, so it is
// stored as a 32-bit integer; without an id, the 0 on Error.prototype shows through.
const std::string& standaloneHead() {
    // The raw script starts directly behind its delimiter and the runtime text ends with a line
    // feed, so the two can be joined with nothing between them. The first four spaces of the
    // script become the tab that puts it at the level of the closure's other statements.
    static const std::string text = tabbed(kStandaloneHead);
    return text;
}

// Belongs inside the closure too, for it hands out presort$ and calls sortBy$, fieldCompare$ and
// flagsOf$. In the sort functions the mask 12 keeps only the flags 4 (unique) and 8 (indexed),
// which concern the whole result; the others are applied field by field in the comparison. With
// options [16,2] for two names, the first field compares as numbers and the second descending; the
// combined flags are 18, and 18&12 is 0, so the array is sorted in place and returned. With
// options 24, 24&12 is 8, so the sorted indices are returned and the array keeps its order.
const std::string& oskelHead() {
    // BREVANE is taken from window when it is already there, and its __bindid counter goes on from
    // its last value. Restarting at 1 when the script runs again would give new functions numbers
    // that older functions still carry, and a receiver's BIND$__ table would then return the wrong
    // method.
    static const std::string text = tabbed(kOskelHead);
    // BREVANE.bind in this text differs from Quor.bind in the standalone head: a null or undefined
    // receiver or function gives null here, where Quor.bind gives back the function unbound.
    return text;
}

// __DEBUGTYPE__ has three answers: true or false for the five type names it knows, and undefined
// for any other name, which a caller must not take for a failed check. For int and uint the value
// 3 passes, while 1.5, NaN and Infinity fail; Number also accepts NaN. A String may be null but
// not undefined, and a Boolean must be true or false itself. __DEBUGAS__ relies on Quor.__typeof:
// casting 5 to String fails, stops at the debugger statement and gives null, whereas a type that
// is undefined returns the value unchanged.
const std::string& debugCheckers() {
    // The compiler joins these pieces into one string without line breaks, so each must end where
    // JavaScript can continue. A // comment inside a piece would swallow the rest of its output
    // line; notes therefore stand between the pieces as C++ comments. The text has its tabs and
    // line ends written out and is not passed through tabbed().
    static const std::string text =
        "\r\n\twindow.__DEBUGTYPE__=function(value,type){switch(type){"
        "case 'int':case 'uint':return typeof value==='number'&&isFinite(value)&&Math.floor(value)===value;"
        "case 'Number':return typeof value==='number';"
        "case 'String':return value===null||typeof value==='string';"
        "case 'Boolean':return value===true||value===false;}"
        "return undefined;};\r\n"
        // A failed cast stops in the debugger and gives null, as in other
        // builds; a type that cannot be tested lets the value through.
        "\r\n\twindow.__DEBUGAS__=function(value,type){if(value===null||value===undefined)return null;"
        "if((typeof type!=='function'&&typeof type!=='string'&&!(type&&type.__interface__))||Quor.__typeof(value,type))"
        "return value;"
        "debugger;return null;};\r\n";
    // Both functions are properties of window, so scripts outside the runtime's closure can call
    // them by their bare names.
    return text;
}

// JavaScript turns property keys into text, which would make all plain objects the same key.
// dicKey therefore gives an object or function a text of its own: the counter goes down from 0, so
// the first one gets "&quordic_-1", the second "&quordic_-2". The number is kept as a hidden own
// property, so the same object gives the same key each time, and an object made from a numbered
// prototype still gets its own. Other values pass through and become text on access, so 1 and "1"
// are one key.
const std::string& dictionaryLines() {
    // Dictionary has a prototype of its own, so that "is Dictionary" holds
    // only for dictionaries.
    static const std::string text =
        "\tvar BREVANE=window.BREVANE||(window.BREVANE={classmap:Quor.__classmap,systemClass:Quor.__sysClass});\r\n"
        "\tvar Dictionary=window.Dictionary=function(){};\tDictionary.prototype=Object.create(Object.prototype);"
        "\tQuor.un(Dictionary.prototype,'constructor',Dictionary);"
        "\tif(window.oskel&&window.oskel.utils) window.oskel.utils.Dictionary=Dictionary;\r\n"
        "\tQuor.__classmap['Dictionary']=Dictionary;hostClasses$(['Dictionary']);\r\n"
        "\tBREVANE.DICKEY=0;\r\n"
        "\tBREVANE.DICKEYS=[];\r\n"
        "\tBREVANE.toStringForDic=function(){if(!own$.call(this,'__DICKEY__')){Quor.un(this,'__DICKEY__',--BREVANE.DICKEY);"
        "BREVANE.DICKEYS['&quordic_'+this.__DICKEY__]=this;}return '&quordic_'+this.__DICKEY__;};\r\n"
        // The key of a typed Dictionary index: objects and functions by
        // themselves, other values by their text.
        "\tBREVANE.dicKey=function(k){return typeof k==='function'||(k!==null&&typeof k==='object')?"
        "BREVANE.toStringForDic.call(k):k;};\r\n"
        // The object of a key text, for the keys a for-in loop reads.
        "\tBREVANE.dicObject=function(k){return own$.call(BREVANE.DICKEYS,k)?BREVANE.DICKEYS[k]:k;};\r\n";
    // The lines use own$, hostClasses$ and the local Quor, so they have to stand before kClose. If
    // oskel.utils is to receive Dictionary, the Oskel head must have run first, since the
    // assignment is skipped when window.oskel.utils does not exist. Dictionary is put on window
    // before hostClasses$ looks it up there. dicObject reverses dicKey for for-in loops:
    // "&quordic_-1" gives back the object stored under it in DICKEYS, while a text that is not
    // registered, such as "a", is returned as it is.
    return text;
}

}  // namespace prelude
