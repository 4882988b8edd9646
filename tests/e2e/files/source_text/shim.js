// A stand-in XML class: the text of the element.
global.XML = function (source) { this.source = source; };
global.XML.prototype.toString = function () { return this.source.replace(/<[^>]*>/g, ""); };
