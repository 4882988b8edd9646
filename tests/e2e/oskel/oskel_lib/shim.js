// The host of the Oskel stand-in library: the player entry points that the
// start code calls. Oskel.Run runs the main sprite for a few frames.
var Oskel = {
	frames: 3,
	Start: function() { this.started = true; },
	Run: function(main, width, height) {
		var sprite = main instanceof oskel.display.Sprite;
		trace("run " + !!this.started + " " + sprite + " " + width + "x" + height);
		for (var i = 0; sprite && i < this.frames; i++) main.dispatchEvent(new oskel.events.Event("enterFrame"));
	}
};
