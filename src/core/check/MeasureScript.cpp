#include "core/check/MeasureScript.h"

namespace velmora {

namespace {

// A family is there when text asked for in it, with a generic family behind,
// comes out wider or narrower than the generic family alone: the engine falls
// back to the next family of a list only when it has none of the first. Three
// generic families, so that a font that happens to match one is still seen.
const char *const Script = R"JS((function () {
  'use strict';
  var generic = ['serif', 'sans-serif', 'monospace', 'cursive', 'fantasy', 'system-ui', 'math',
                 'emoji', 'fangsong', 'ui-serif', 'ui-sans-serif', 'ui-monospace', 'ui-rounded'];
  var fallbacks = ['monospace', 'sans-serif', 'serif'];
  var sample = 'mmmmmmmmmmlli WMwQ@#0123456789';
  var pen = document.createElement('canvas').getContext('2d');
  function width(font) {
    pen.font = '72px ' + font;
    return pen.measureText(sample).width;
  }
  var fallbackWidths = fallbacks.map(width);
  function quoted(family) {
    return '"' + family.replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
  }
  var known = {};
  function available(family) {
    var key = family.toLowerCase();
    if (generic.indexOf(key) >= 0 || key.indexOf('-webkit-') === 0)
      return true;
    if (!(key in known)) {
      known[key] = fallbacks.some(function (g, i) {
        return width(quoted(family) + ', ' + g) !== fallbackWidths[i];
      });
    }
    return known[key];
  }
  function families(list) {
    var out = [], name = '', quote = null;
    for (var i = 0; i < list.length; ++i) {
      var c = list[i];
      if (quote) {
        if (c === quote) quote = null;
        else if (c === '\\' && i + 1 < list.length) name += list[++i];
        else name += c;
      } else if (c === '"' || c === "'") {
        quote = c;
      } else if (c === ',') {
        out.push(name);
        name = '';
      } else {
        name += c;
      }
    }
    out.push(name);
    return out.map(function (f) { return f.trim().replace(/\s+/g, ' '); })
              .filter(function (f) { return f.length > 0; });
  }
  function box(r) {
    return [r.left + window.scrollX, r.top + window.scrollY, r.width, r.height];
  }
  function opaque(colour) {
    var m = /rgba?\(([^)]*)\)/.exec(colour);
    if (!m) return false;
    var parts = m[1].split(/[,\/]/);
    return parts.length < 4 || parseFloat(parts[3]) >= 1;
  }
  function holdsText(node) {
    for (var n = node.firstChild; n; n = n.nextSibling)
      if (n.nodeType === 3 && /\S/.test(n.nodeValue)) return true;
    return false;
  }
  var layers = [], seenIds = {};
  var divs = document.querySelectorAll('div[id]');
  for (var i = 0; i < divs.length; ++i) {
    var el = divs[i];
    var id = /^layer(\d+)$/i.exec(el.id);
    if (!id || seenIds[id[1]]) continue;
    seenIds[id[1]] = true;
    var style = getComputedStyle(el);
    var z = parseInt(style.zIndex, 10);
    var layer = {
      slot: parseInt(id[1], 10), order: layers.length, z: isNaN(z) ? 0 : z,
      box: box(el.getBoundingClientRect()), overflow: style.overflowY,
      scrollHeight: el.scrollHeight, clientHeight: el.clientHeight,
      opaque: opaque(style.backgroundColor), pictures: [], links: [], fonts: []
    };
    el.querySelectorAll('img').forEach(function (img) {
      layer.pictures.push({
        url: img.src, written: img.getAttribute('src') || '',
        loaded: img.complete && img.naturalWidth > 0,
        natural: [img.naturalWidth, img.naturalHeight], shown: [img.width, img.height],
        box: box(img.getBoundingClientRect())
      });
    });
    el.querySelectorAll('a[href]').forEach(function (a) {
      layer.links.push({ url: a.href, written: a.getAttribute('href') });
    });
    var asked = {};
    [el].concat(Array.prototype.slice.call(el.querySelectorAll('*'))).forEach(function (node) {
      if (!holdsText(node)) return;
      var list = families(getComputedStyle(node).fontFamily);
      if (!list.length || asked[list[0]]) return;
      asked[list[0]] = true;
      if (available(list[0])) return;
      var used = '';
      for (var k = 1; k < list.length && !used; ++k)
        if (available(list[k])) used = list[k];
      layer.fonts.push({ asked: list[0], used: used });
    });
    layers.push(layer);
  }
  return JSON.stringify({ layers: layers });
})())JS";

} // namespace

// Every caller gets the same string, built from its UTF-8 text on the first call; C++ makes that
// first initialisation of a function-local static happen only once.
const QString &measureScript()
{
    static const QString script = QString::fromUtf8(Script);
    return script;
}

} // namespace velmora
