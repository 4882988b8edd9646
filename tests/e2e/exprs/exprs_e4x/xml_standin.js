// A small stand-in of the XML classes of the Flash library, for the E4X
// forms the compiler writes: new XML(text) parses elements, attributes and
// text; x.name and list.name give the child elements of that name.
(function () {
	function parse(s) {
		var i = 0;
		function node() {
			i++; // <
			var m = /^[\w.-]+/.exec(s.slice(i)), n = { name: m[0], attrs: {}, kids: [] };
			i += m[0].length;
			for (;;) {
				var a = /^\s*([\w.-]+)="([^"]*)"/.exec(s.slice(i));
				if (!a) break;
				n.attrs[a[1]] = a[2];
				i += a[0].length;
			}
			while (s[i] === ' ') i++;
			if (s[i] === '/') { i += 2; return n; }
			i++; // >
			while (s.substr(i, 2) !== '</') {
				if (s[i] === '<') n.kids.push(node());
				else { var t = /^[^<]+/.exec(s.slice(i))[0]; n.kids.push(t); i += t.length; }
			}
			i = s.indexOf('>', i) + 1;
			return n;
		}
		return node();
	}
	function textOf(n) { return typeof n === 'string' ? n : n.kids.map(textOf).join(''); }
	function wrap(target) {
		return new Proxy(target, {
			get: function (t, k) {
				if (typeof k !== 'string' || k in t) return t[k];
				if (/^\d+$/.test(k)) return t.item(+k);
				return t.child(k);
			}
		});
	}
	function XML(text, node) {
		this.node = node || parse(String(text));
		return wrap(this);
	}
	function XMLList(nodes) {
		this.nodes = nodes || [];
		return wrap(this);
	}
	function elements(nodes) { return nodes.filter(function (n) { return typeof n !== 'string'; }); }
	function all(n, name, out) {
		elements(n.kids).forEach(function (k) { if (k.name === name) out.push(k); all(k, name, out); });
		return out;
	}
	XML.prototype = {
		nodesOf: function () { return [this.node]; },
		item: function (i) { return i === 0 ? this : undefined; },
		child: function (name) { return new XMLList(elements(this.node.kids).filter(function (k) { return k.name === name; })); },
		children: function () { return new XMLList(elements(this.node.kids)); },
		name: function () { return this.node.name; },
		hasOwnProperty: function (name) { return this.node.kids.some(function (k) { return k.name === name; }); },
		text: function () { return textOf(this.node); },
		length: function () { return 1; },
		getAttribute: function (n) { return this.node.attrs[n] || ''; },
		getAllChildByName: function (name) { return new XMLList(all(this.node, name, [])); },
		toString: function () { return textOf(this.node); }
	};
	XMLList.prototype = {
		item: function (i) { var n = this.nodes[i]; return n && new XML(null, n); },
		child: function (name) {
			var out = [];
			this.nodes.forEach(function (n) { out = out.concat(elements(n.kids).filter(function (k) { return k.name === name; })); });
			return new XMLList(out);
		},
		children: function () {
			var out = [];
			this.nodes.forEach(function (n) { out = out.concat(elements(n.kids)); });
			return new XMLList(out);
		},
		length: function () { return this.nodes.length; },
		getAllChildByName: function (name) {
			var out = [];
			this.nodes.forEach(function (n) { all(n, name, out); });
			return new XMLList(out);
		},
		push: function (x) { this.nodes.push(x.node); },
		getChildByAttribute: function (a, v, equal) {
			return new XMLList(this.nodes.filter(function (n) { return (n.attrs[a] == v) === (equal !== false); }));
		},
		toString: function () { return this.nodes.map(textOf).join(''); }
	};
	window.XML = XML;
	window.XMLList = XMLList;
})();
