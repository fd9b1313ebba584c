/*
 * Finds component types by name, makes components from them and runs their named operations. For a
 * button's on-click list, assign checks the names in the data and stores pointers to the type and
 * operation; invoke later finds a matching component on the target and makes the call.
 * callOperation instead looks the operation up by name at the time of the call. The TypeInfo
 * pointers handed out stay owned by the registry.
 */
#include "engine/data/Registry.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

const char* fieldKindName(FieldKind k) {
  // There is no default case, so a compiler can warn about a kind left out; the return below
  // covers values outside the enum.
  switch (k) {
    case FieldKind::Number:
      return "number";
    case FieldKind::Integer:
      return "integer";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "string";
    case FieldKind::Vector:
      return "vector";
    case FieldKind::Array:
      return "array";
    case FieldKind::ObjectRef:
      return "object reference";
    case FieldKind::ComponentRef:
      return "component reference";
    case FieldKind::TemplateRef:
      return "template reference";
    case FieldKind::AssetRef:
      return "asset reference";
    case FieldKind::OnClick:
      return "on-click list";
  }
  return "?";
}

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "none";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Text:
      return "text";
  }
  return "?";
}

const char* assetKindName(AssetKind k) {
  switch (k) {
    case AssetKind::Material:
      return "material";
    case AssetKind::Sound:
      return "sound";
    case AssetKind::Texture:
      return "texture";
    case AssetKind::AnimationController:
      return "animation controller";
    case AssetKind::Model:
      return "model";
  }
  return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// Tests this type's prototype with the base's isInstance, so no list of bases has to be stored.
// Without a prototype the answer is false, even for the type itself.
bool TypeInfo::isA(const TypeInfo& base) const {
  return prototype && base.isInstance && base.isInstance(*prototype);
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> Registry::make(std::string_view name) const {
  const TypeInfo* t = find(name);
  if (!t || !t->make) return nullptr;
  auto c = t->make();
  // callOperation reads this type to find operations, so it is set before the component is handed
  // out.
  c->setType(t, t->name);
  return c;
}

std::vector<const TypeInfo*> Registry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

Registry& Registry::instance() {
  static Registry r;
  return r;
}

void Registry::callOperation(Component& c, std::string_view op) const {
  // The qualified name picks the free function; a plain callOperation would find this member and
  // recurse without end.
  engine::callOperation(c, op);
}

void callOperation(Component& c, std::string_view op) {
  const OpInfo* o = c.type() ? c.type()->op(op) : nullptr;
  if (!o) {
    log("delayed call: " + std::string(c.typeName()) + " has no operation \"" + std::string(op) +
        "\"");
    return;
  }
  // A call by name carries no argument, so the operation gets a default Value.
  o->call(c, Value{});
}

void OnClick::invoke() const {
  for (const Binding& b : bindings) {
    Object* o = b.target.get();
    if (!o || !b.type || !b.op) continue;
    // The first component that passes isInstance gets the call, and later matches do not. Breaking
    // straight after it means that an operation which changes the component list does not upset
    // this loop.
    for (auto& c : o->components())
      if (b.type->isInstance(*c)) {
        b.op->call(*c, b.arg);
        break;
      }
  }
}

namespace detail {
std::string showNumber(double d) {
  // %g keeps six significant digits and drops trailing zeros: 2.50 shows as 2.5, 1234567 as
  // 1.23457e+06.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}
std::string showVec(const float* p, int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) s += (i ? ", " : "") + showNumber(p[i]);
  return s + ")";
}
}  // namespace detail

// Returns an empty string on success, otherwise the first problem found; a bad binding is named by
// its index, [1] being the second. The list is built in tmp, so out stays unchanged after an error
// or when ctx is only checking.
std::string FieldTraits<OnClick>::assign(OnClick& out, const Value& v, const BindContext& ctx) {
  if (v.kind != Value::Kind::Array) return detail::expected("an array of bindings", v);
  OnClick tmp;
  for (size_t i = 0; i < v.a.size(); ++i) {
    const Value& b = v.a[i];
    std::string at = "[" + std::to_string(i) + "]: ";
    const Value* obj = b.get("object");
    const Value* comp = b.get("component");
    const Value* op = b.get("op");
    if (b.kind != Value::Kind::Object || !obj || !comp || !op || obj->kind != Value::Kind::String ||
        comp->kind != Value::Kind::String || op->kind != Value::Kind::String)
      return at + "a binding needs \"object\", \"component\" and \"op\" strings";
    if (!ctx.hasObject(obj->s))
      return at + "dangling reference to \"" + obj->s + "\" (no object has that id)";
    const TypeInfo* t = Registry::instance().find(comp->s);
    if (!t) return at + "unknown component type \"" + comp->s + "\"";
    // The binding may name a base type: a component on the object whose type isA the named one is
    // enough.
    bool onObject = false;
    for (const TypeInfo* ct : ctx.componentTypes(obj->s))
      if (ct && ct->isA(*t)) onObject = true;
    if (!onObject) return at + "object \"" + obj->s + "\" has no " + comp->s + " component";
    const OpInfo* o = t->op(op->s);
    if (!o) return at + "unknown operation \"" + op->s + "\" of " + comp->s;
    const Value* arg = b.get("arg");
    Value a = arg ? *arg : Value{};
    bool ok = true;
    switch (o->arg) {
      case ArgKind::None:
        ok = a.isNull();
        break;
      case ArgKind::Int:
        // Numbers are doubles: 3.0 equals its floor and passes, while 3.5 has floor 3 and is
        // refused.
        ok = a.kind == Value::Kind::Number && a.n == std::floor(a.n);
        break;
      case ArgKind::Float:
        ok = a.kind == Value::Kind::Number;
        break;
      case ArgKind::Bool:
        ok = a.kind == Value::Kind::Bool;
        break;
      case ArgKind::Text:
        ok = a.kind == Value::Kind::String;
        break;
    }
    if (!ok)
      return at + "operation \"" + op->s + "\" takes " + argKindName(o->arg) + " argument, got " +
             a.kindName();
    OnClick::Binding bind;
    if (!ctx.checking()) bind.target = Handle<Object>(ctx.object(obj->s));
    bind.type = t;
    bind.op = o;
    bind.arg = a;
    tmp.bindings.push_back(std::move(bind));
  }
  if (!ctx.checking()) out = std::move(tmp);
  return {};
}

// Writes each binding as the target's path, then Type.op, then the argument in brackets unless it
// is null, as in Door.open(true).
std::string FieldTraits<OnClick>::show(const OnClick& c) {
  std::string s = "[";
  for (size_t i = 0; i < c.bindings.size(); ++i) {
    auto& b = c.bindings[i];
    s += (i ? ", " : "") + (b.target ? b.target->path() : std::string("null")) + " " +
         (b.type ? b.type->name : "?") + "." + (b.op ? b.op->name : "?");
    if (!b.arg.isNull()) s += "(" + b.arg.toJson() + ")";
  }
  return s + "]";
}

}  // namespace engine
