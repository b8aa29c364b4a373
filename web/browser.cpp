/*
 * Carries the game's requests to the page's JavaScript and brings the answers back. Plain calls
 * run a JavaScript snippet and return at once. A sync or fetch instead parks its callback in a map
 * under a fresh token, and JavaScript hands that token to an exported letterloft_*_done function,
 * which looks the callback up and runs it. Both maps draw tokens from one counter.
 */
#include "web/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace letterloft::web::browser {

namespace {
// Requests in flight, by the token the JavaScript side hands back.
std::map<int, std::function<void(letterloft::web::SyncResult)>> g_syncs;
std::map<int, std::function<void(std::optional<std::string>)>> g_fetches;
int g_nextToken = 1;
}  // namespace

}  // namespace letterloft::web::browser

// Called from JavaScript when a request of this file completes.
extern "C" {
// `result`: 1 saved, 2 not kept (no storage in this browser), anything else failed.
EMSCRIPTEN_KEEPALIVE void letterloft_sync_done(int token, int result) {
  using namespace letterloft::web::browser;
  using letterloft::web::SyncResult;
  // Taking the entry out before running it lets the callback start another request, and a token
  // that is unknown or already answered finds nothing here.
  auto node = g_syncs.extract(token);
  if (node.empty() || !node.mapped()) return;
  node.mapped()(result == 1 ? SyncResult::Saved : result == 2 ? SyncResult::NotKept : SyncResult::Failed);
}

EMSCRIPTEN_KEEPALIVE void letterloft_fetch_done(int token, const char* text) {
  using namespace letterloft::web::browser;
  auto node = g_fetches.extract(token);
  if (node.empty() || !node.mapped()) return;
  node.mapped()(text ? std::optional<std::string>(text) : std::nullopt);
}
}

namespace {

// The text is copied to the C heap with its terminating zero; the caller owns it, and query()
// frees it.
EM_JS(char*, js_query, (), {
  var q = (typeof location !== "undefined" && location.search) || "";
  var n = lengthBytesUTF8(q) + 1;
  var p = _malloc(n);
  stringToUTF8(q, p, n);
  return p;
});

// Fills four doubles in the order top, right, bottom, left. HEAPF64 is indexed in 8-byte elements,
// hence the shift: byte address 80 is element 10. Without the probe element, or for a value that
// is no number, the inset is 0.
EM_JS(void, js_safe_area, (double* out), {
  var probe = document.getElementById("safe-area");
  var s = probe ? getComputedStyle(probe) : null;
  var px = function(v) { var f = parseFloat(v); return isFinite(f) ? f : 0; };
  HEAPF64[(out >> 3) + 0] = s ? px(s.paddingTop) : 0;
  HEAPF64[(out >> 3) + 1] = s ? px(s.paddingRight) : 0;
  HEAPF64[(out >> 3) + 2] = s ? px(s.paddingBottom) : 0;
  HEAPF64[(out >> 3) + 3] = s ? px(s.paddingLeft) : 0;
});

EM_JS(void, js_console, (const char* line, int warning), {
  (warning ? console.warn : console.log)(UTF8ToString(line));
});

// The page's store (pre.js) writes the data folder to IndexedDB and shows how it went.
EM_JS(void, js_sync, (int token), {
  Module.letterloftStore.save(function(result) { _letterloft_sync_done(token, result); });
});

EM_JS(void, js_fetch, (const char* url, int token), {
  var address = UTF8ToString(url);
  fetch(address, {cache: "no-store"})
    .then(function(r) {
      // fetch() also resolves for statuses such as 404; throwing sends them to the failure handler
      // below.
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.text();
    })
    .then(function(text) {
      var n = lengthBytesUTF8(text) + 1;
      var p = _malloc(n);
      stringToUTF8(text, p, n);
      // The C++ side copies the text into a std::string during this call, so the buffer can be
      // freed right after it.
      _letterloft_fetch_done(token, p);
      _free(p);
    }, function(err) {
      // Being the second argument of the same then(), this handler does not see exceptions from
      // the success handler, so a request is not answered twice.
      console.warn("letterloft: " + address + ": " + err);
      _letterloft_fetch_done(token, 0);
    });
});

EM_JS(void, js_page_call, (const char* what, const char* text), {
  var page = Module.letterloftPage, name = UTF8ToString(what);
  if (page && typeof page[name] === "function") page[name](UTF8ToString(text));
});

EM_JS(void, js_first_frame, (), {
  if (typeof Module.onFirstFrame === "function") Module.onFirstFrame();
});

}  // namespace

namespace letterloft::web::browser {

std::string query() {
  char* text = js_query();
  std::string q = text ? text : "";
  std::free(text);
  return q;
}

float pixelRatio() { return static_cast<float>(emscripten_get_device_pixel_ratio()); }

CssInsets safeAreaInsets() {
  double v[4] = {0, 0, 0, 0};
  js_safe_area(v);
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
          static_cast<float>(v[3])};
}

void consoleLine(const std::string& line, bool warning) { js_console(line.c_str(), warning ? 1 : 0); }

void syncStorage(std::function<void(SyncResult)> done) {
  // The callback must be in the map before JavaScript gets the token, or a completion reported at
  // once would find nothing to run.
  const int token = g_nextToken++;
  g_syncs.emplace(token, std::move(done));
  js_sync(token);
}

void fetchText(const std::string& url, std::function<void(std::optional<std::string>)> answer) {
  const int token = g_nextToken++;
  g_fetches.emplace(token, std::move(answer));
  js_fetch(url.c_str(), token);
}

void firstFrameDrawn() { js_first_frame(); }

void notice(const std::string& text) { js_page_call("notice", text.c_str()); }

void stopped(const std::string& text) { js_page_call("stopped", text.c_str()); }

void fetchLanguage(const std::string& code) { js_page_call("language", code.c_str()); }

}  // namespace letterloft::web::browser
