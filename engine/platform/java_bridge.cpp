/*
 * Records Java calls by name in one global state and answers them from tables keyed by class and
 * member name. invoke() logs the call, raises onCall, then runs the matching handler, or answers
 * nothing if there is none; construct() logs and raises but asks no handler. The built-in Android
 * objects are installed the first time invoke() or currentActivity() runs. Object handles share
 * their state, so fields that a handler sets on an argument are seen by the caller.
 */
#include "engine/platform/java_bridge.h"

#include <cstdio>
#include <utility>

#include "engine/core/static_reset.h"
#include "engine/platform/screen.h"

namespace engine {

struct JavaObjectState {
  std::string className;
  int id = 0;
  std::map<std::string, JavaValue> fields;
};

namespace {

using Key = std::pair<std::string, std::string>;  // class, method or field

struct BridgeState {
  std::map<Key, JavaBridge::Handler> handlers;
  std::map<Key, JavaValue> statics;
  std::vector<JavaCall> calls;
  JavaObject activity;
  // Starts at 1 because 0 means a null object or a static call.
  int nextId = 1;
  bool standInsInstalled = false;
};

BridgeState g_bridge;

JavaValue newObject(const std::string& className) { return JavaObject::make(className); }

// The display metrics as the Android display would report them for this screen.
JavaValue fillMetrics(const JavaCall& call, const JavaObject&) {
  if (call.args.empty()) return {};
  // This handle shares its fields with the caller's object, so the values set below reach the
  // caller. An argument that isn't an object comes out null and is left alone.
  const JavaObject metrics = javaAs<JavaObject>(call.args.front());
  if (metrics.isNull()) return {};
  const float dpi = Screen::dpi();
  metrics.set("xdpi", Screen::dpiX());
  metrics.set("ydpi", Screen::dpiY());
  metrics.set("density", dpi / Screen::kDefaultDpi);
  // Rounds to the nearest whole number: 264.6 + 0.5 is cut to 265.
  metrics.set("densityDpi", static_cast<int>(dpi + 0.5f));
  metrics.set("widthPixels", Screen::width());
  metrics.set("heightPixels", Screen::height());
  return {};
}

// Installed on first use, so settings made before it (by tests, the app) win.
void ensureStandIns() {
  if (g_bridge.standInsInstalled) return;
  g_bridge.standInsInstalled = true;
  // Takes an id from the common count, so the activity is 1 only if no object was made before the
  // first use.
  g_bridge.activity = JavaObject::make("android.app.Activity");
  auto add = [](const char* cls, const char* method, JavaBridge::Handler h) {
    // emplace() leaves an existing key as it is, which is what lets an earlier setHandler() or
    // setAnswer() stand.
    g_bridge.handlers.emplace(Key{cls, method}, std::move(h));
  };
  add("android.app.Activity", "getWindowManager",
      [](const JavaCall&, const JavaObject&) { return newObject("android.view.WindowManager"); });
  add("android.view.WindowManager", "getDefaultDisplay",
      [](const JavaCall&, const JavaObject&) { return newObject("android.view.Display"); });
  add("android.view.Display", "getMetrics", fillMetrics);
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    // Escapes quotes and backslashes only: a"b becomes "a\"b", while a line break goes through
    // unchanged.
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

}  // namespace

Event<const JavaCall&> JavaBridge::onCall;

ENGINE_STATIC_RESET(JavaBridge) {
  // Ids restart at 1 and the built-in objects are installed again on next use. onCall lives
  // outside this state, so it is cleared separately.
  g_bridge = BridgeState{};
  JavaBridge::onCall.clear();
}

const std::string& JavaObject::className() const {
  // The function returns a reference, so a null object needs a string that outlives the call.
  static const std::string none;
  return _state ? _state->className : none;
}

int JavaObject::id() const { return _state ? _state->id : 0; }

JavaObject JavaObject::make(const std::string& className) {
  JavaObject o;
  o._state = std::make_shared<JavaObjectState>();
  o._state->className = className;
  o._state->id = g_bridge.nextId++;
  return o;
}

void JavaBridge::setAnswer(const std::string& className, const std::string& method,
                           JavaValue value) {
  // The handler owns the value and hands out a copy per call; if it is a JavaObject, each copy
  // names the same object.
  setHandler(className, method,
             [value = std::move(value)](const JavaCall&, const JavaObject&) { return value; });
}

void JavaBridge::setHandler(const std::string& className, const std::string& method,
                            Handler handler) {
  // Replaces any handler already there, built-in ones included.
  g_bridge.handlers[{className, method}] = std::move(handler);
}

void JavaBridge::setStatic(const std::string& className, const std::string& field,
                           JavaValue value) {
  g_bridge.statics[{className, field}] = std::move(value);
}

JavaValue JavaBridge::getStatic(const std::string& className, const std::string& field) {
  auto it = g_bridge.statics.find({className, field});
  return it == g_bridge.statics.end() ? JavaValue{} : it->second;
}

JavaObject JavaBridge::currentActivity() {
  ensureStandIns();
  return g_bridge.activity;
}

// Refers to the live log, so later calls show up in it and may invalidate iterators and element
// references.
const std::vector<JavaCall>& JavaBridge::calls() { return g_bridge.calls; }

void JavaBridge::clearCalls() { g_bridge.calls.clear(); }

JavaValue JavaBridge::invoke(const std::string& className, const std::string& method,
                             std::vector<JavaValue> args, const JavaObject* self) {
  ensureStandIns();
  JavaCall call{className, method, std::move(args), self == nullptr, self ? self->id() : 0};
  // Logs a copy. Listeners and the handler get the local call, which stays valid if they make
  // calls of their own and the log grows.
  g_bridge.calls.push_back(call);
  onCall.invoke(call);
  // Looked up after onCall, so a listener can still set the answer to the call it is being told
  // about.
  auto it = g_bridge.handlers.find({className, method});
  if (it == g_bridge.handlers.end()) return {};
  // A copy: the handler may replace itself.
  const Handler handler = it->second;
  return handler(call, self ? *self : JavaObject{});
}

JavaObject JavaBridge::construct(const std::string& className, std::vector<JavaValue> args) {
  JavaObject o = JavaObject::make(className);
  // Not static, and carries the new object's id. A handler set for "<init>" is not consulted.
  JavaCall call{className, "<init>", std::move(args), false, o.id()};
  g_bridge.calls.push_back(call);
  onCall.invoke(call);
  return o;
}

JavaValue JavaBridge::field(const JavaObject& o, const std::string& name) {
  if (o.isNull()) return {};
  auto it = o._state->fields.find(name);
  return it == o._state->fields.end() ? JavaValue{} : it->second;
}

void JavaBridge::setField(const JavaObject& o, const std::string& name, JavaValue value) {
  // Writes to a null object are dropped. The handle can be const because the fields belong to the
  // shared state.
  if (!o.isNull()) o._state->fields[name] = std::move(value);
}

std::string JavaBridge::toString(const JavaValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using X = std::decay_t<decltype(x)>;
        // Needs its own branches for bool, which std::to_string would print as 1 or 0, and for the
        // types it can't take.
        if constexpr (std::is_same_v<X, std::monostate>)
          return "null";
        else if constexpr (std::is_same_v<X, bool>)
          return x ? "true" : "false";
        else if constexpr (std::is_same_v<X, std::string>)
          return quoted(x);
        else if constexpr (std::is_same_v<X, JavaObject>)
          return x.isNull() ? "null" : x.className() + "#" + std::to_string(x.id());
        else if constexpr (std::is_same_v<X, std::vector<long long>> ||
                           std::is_same_v<X, std::vector<int>>) {
          std::string out = "[";
          // The separator goes before every element but the first, so {0, 50} gives "[0, 50]".
          for (std::size_t i = 0; i < x.size(); ++i) out += (i ? ", " : "") + std::to_string(x[i]);
          return out + "]";
        } else if constexpr (std::is_floating_point_v<X>) {
          char buf[32];
          // %g keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5", 1234567
          // as "1.23457e+06".
          std::snprintf(buf, sizeof buf, "%g", static_cast<double>(x));
          return buf;
        } else
          return std::to_string(x);
      },
      v);
}

std::string JavaCall::describe() const {
  std::string out = className;
  // Constructor calls leave out the id although objectId holds it: "com.x.Y.<init>()".
  if (!isStatic && method != "<init>") out += "#" + std::to_string(objectId);
  out += "." + method + "(";
  for (std::size_t i = 0; i < args.size(); ++i)
    out += (i ? ", " : "") + JavaBridge::toString(args[i]);
  return out + ")";
}

}  // namespace engine
