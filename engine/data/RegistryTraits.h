/*
 * Turns scene data values into component fields and operation arguments, and turns fields back
 * into text. A trait per field type supplies the kind, an assign that tests the value before
 * storing it, and a show for dumps. TypeBuilder wraps these traits in lambdas that take a plain
 * Component and appends them to the TypeInfo. The same assign serves two passes: with checking()
 * true it reports faults and stores nothing, and later, once objects exist, it stores. An empty
 * string means success.
 */
#pragma once
// How each C++ field type is set from data. Included by Registry.h.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {

namespace detail {
inline std::string expected(const char* what, const Value& v) {
  return std::string("expected ") + what + ", got " + v.kindName();
}
std::string showNumber(double d);
std::string showVec(const float* p, int n);
}  // namespace detail

template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Number;
  // The kind test comes before the checking() test, so a wrong value is reported in either pass.
  // During checking `out` belongs to the type's shared prototype, which is why nothing may be
  // written then.
  static std::string assign(float& out, const Value& v, const BindContext& ctx) {
    if (v.kind != Value::Kind::Number) return detail::expected("a number", v);
    if (!ctx.checking()) out = static_cast<float>(v.n);
    return {};
  }
  static std::string show(const float& f) { return detail::showNumber(f); }
};

template <>
struct FieldTraits<double> {
  static constexpr FieldKind kind = FieldKind::Number;
  static std::string assign(double& out, const Value& v, const BindContext& ctx) {
    if (v.kind != Value::Kind::Number) return detail::expected("a number", v);
    if (!ctx.checking()) out = v.n;
    return {};
  }
  static std::string show(const double& f) { return detail::showNumber(f); }
};

template <>
struct FieldTraits<int> {
  static constexpr FieldKind kind = FieldKind::Integer;
  static std::string assign(int& out, const Value& v, const BindContext& ctx) {
    // Whole numbers written as 3.0 pass and 3.5 fails, because only 3.0 equals its floor. The
    // limits are tested before the cast below, since converting an out-of-range floating value to
    // int is undefined: 2147483647 is taken, 2147483648 is refused.
    if (v.kind != Value::Kind::Number || v.n != std::floor(v.n) ||
        v.n < std::numeric_limits<int>::min() || v.n > std::numeric_limits<int>::max())
      return detail::expected("a 32-bit integer", v);
    if (!ctx.checking()) out = static_cast<int>(v.n);
    return {};
  }
  static std::string show(const int& i) { return std::to_string(i); }
};

template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static std::string assign(bool& out, const Value& v, const BindContext& ctx) {
    if (v.kind != Value::Kind::Bool) return detail::expected("true or false", v);
    if (!ctx.checking()) out = v.b;
    return {};
  }
  static std::string show(const bool& b) { return b ? "true" : "false"; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string assign(std::string& out, const Value& v, const BindContext& ctx) {
    if (v.kind != Value::Kind::String) return detail::expected("a string", v);
    if (!ctx.checking()) out = v.s;
    return {};
  }
  static std::string show(const std::string& s) { return "\"" + s + "\""; }
};

// Shared by the glm vectors of two to four parts. The array must have exactly N entries, so a vec3
// field refuses both [1, 2] and [1, 2, 3, 4].
template <int N>
struct VecTraits {
  static constexpr FieldKind kind = FieldKind::Vector;
  template <class V>
  static std::string assign(V& out, const Value& v, const BindContext& ctx) {
    if (v.kind != Value::Kind::Array || v.a.size() != N)
      return detail::expected(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", v);
    // Tests all parts before the first one is written, so a bad entry cannot leave the vector half
    // changed.
    for (auto& e : v.a)
      if (e.kind != Value::Kind::Number) return detail::expected("numbers in the vector", e);
    if (!ctx.checking())
      for (int i = 0; i < N; ++i) out[i] = static_cast<float>(v.a[static_cast<size_t>(i)].n);
    return {};
  }
  template <class V>
  static std::string show(const V& v) {
    // Passes the address of the first part and relies on glm keeping the parts next to each other
    // in memory.
    return detail::showVec(&v[0], N);
  }
};
template <>
struct FieldTraits<glm::vec2> : VecTraits<2> {};
template <>
struct FieldTraits<glm::vec3> : VecTraits<3> {};
template <>
struct FieldTraits<glm::vec4> : VecTraits<4> {};

template <class E>
struct FieldTraits<std::vector<E>> {
  static constexpr FieldKind kind = FieldKind::Array;
  static std::string assign(std::vector<E>& out, const Value& v, const BindContext& ctx) {
    if (v.kind != Value::Kind::Array) return detail::expected("an array", v);
    // Elements are assigned into a temporary, even while checking, so element faults are found
    // without touching the field. E must be default constructible for this.
    std::vector<E> tmp(v.a.size());
    for (size_t i = 0; i < v.a.size(); ++i) {
      std::string err = FieldTraits<E>::assign(tmp[i], v.a[i], ctx);
      // The index leads the message, and nested arrays stack their indexes: a bad number in the
      // third part list of an array of arrays starts with "[2]: ".
      if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
    }
    if (!ctx.checking()) out = std::move(tmp);
    return {};
  }
  static std::string show(const std::vector<E>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldTraits<E>::show(v[i]);
    return s + "]";
  }
};

/// A reference to an object or to a component of type C, written as the object's scene id.
template <class C>
struct FieldTraits<Handle<C>> {
  // A handle to Object itself names the object; a handle to another class names a component that
  // sits on that object.
  static constexpr FieldKind kind =
      std::is_same_v<C, Object> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
  // Null is a valid value and clears the handle. A string must be an id that the context knows,
  // which is tested before the object or its components are looked at.
  static std::string assign(Handle<C>& out, const Value& v, const BindContext& ctx) {
    if (v.kind == Value::Kind::Null) {
      if (!ctx.checking()) out = nullptr;
      return {};
    }
    if (v.kind != Value::Kind::String) return detail::expected("an object id or null", v);
    if (!ctx.hasObject(v.s)) return "dangling reference to \"" + v.s + "\" (no object has that id)";
    if constexpr (std::is_same_v<C, Object>) {
      if (!ctx.checking()) out = Handle<Object>(ctx.object(v.s));
    } else {
      // No live component exists while checking, so the prototypes of the types planned for that
      // object are tested instead. The dynamic_cast lets a reference to a base class accept a
      // component of a derived class.
      if (ctx.checking()) {
        bool found = false;
        for (const TypeInfo* t : ctx.componentTypes(v.s))
          if (t && t->prototype && dynamic_cast<const C*>(t->prototype.get())) found = true;
        if (!found) return "object \"" + v.s + "\" has no component of the referenced type";
      } else {
        // This branch needs the objects to be built with their components attached; binding fields
        // before that would find nothing to point at.
        out = Handle<C>(ctx.object(v.s)->template get<C>());
      }
    }
    return {};
  }
  static std::string show(const Handle<C>& h) {
    if constexpr (std::is_same_v<C, Object>) {
      return h ? h->path() : "null";
    } else {
      // A component is shown by the path of the object that holds it, matching how data refers to
      // it.
      return h ? h->object().path() : "null";
    }
  }
};

template <>
struct FieldTraits<TemplateRef> {
  static constexpr FieldKind kind = FieldKind::TemplateRef;
  static std::string assign(TemplateRef& out, const Value& v, const BindContext& ctx) {
    if (v.kind == Value::Kind::Null) return {};
    if (v.kind != Value::Kind::String) return detail::expected("a template name", v);
    // The lookup also runs while checking, so a template that cannot be loaded shows up as a fault
    // of this field before anything is built.
    const Template* t = ctx.findTemplate(v.s);
    if (!t) return "unknown template \"" + v.s + "\"";
    if (!ctx.checking()) out = TemplateRef{v.s, t};
    return {};
  }
  static std::string show(const TemplateRef& t) { return t.tmpl ? "template " + t.name : "null"; }
};

template <AssetKind K>
struct FieldTraits<AssetRef<K>> {
  static constexpr FieldKind kind = FieldKind::AssetRef;
  static std::string assign(AssetRef<K>& out, const Value& v, const BindContext& ctx) {
    if (v.kind == Value::Kind::Null) return {};
    if (v.kind != Value::Kind::String) return detail::expected("an asset name", v);
    // K comes from the field's type, so a texture name cannot satisfy a sound field. The field
    // keeps the name; the asset itself is not loaded here.
    if (!ctx.hasAsset(K, v.s))
      return std::string("unknown ") + assetKindName(K) + " \"" + v.s + "\"";
    if (!ctx.checking()) out.name = v.s;
    return {};
  }
  static std::string show(const AssetRef<K>& a) {
    return a.name.empty() ? "null" : std::string(assetKindName(K)) + " " + a.name;
  }
};

template <>
struct FieldTraits<OnClick> {
  static constexpr FieldKind kind = FieldKind::OnClick;
  static std::string assign(OnClick& out, const Value& v, const BindContext& ctx);
  static std::string show(const OnClick& c);
};

// --- TypeBuilder -------------------------------------------------------------

template <class T>
template <class M, class Owner>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, M Owner::*member) {
  // Owner may be a base of T because the type of &Derived::member names the class that declares
  // the member.
  static_assert(std::is_base_of_v<Owner, T>, "TypeBuilder::field: the member must be one of T's");
  FieldInfo f;
  f.name = std::move(name);
  f.kind = FieldTraits<M>::kind;
  // The cast is unchecked, so the component passed in must be a T. Callers meet this by pairing a
  // component with the TypeInfo it was made from.
  f.apply = [member](Component& c, const Value& v, const BindContext& ctx) {
    return FieldTraits<M>::assign(static_cast<T&>(c).*member, v, ctx);
  };
  f.show = [member](const Component& c) {
    return FieldTraits<M>::show(static_cast<const T&>(c).*member);
  };
  t_.fields.push_back(std::move(f));
  return *this;
}

namespace detail {
// "" when a number, or every number of an array, lies within the range.
inline std::string outOfRange(const Value& v, FieldRange r) {
  auto bad = [r](const Value& n) {
    return n.kind == Value::Kind::Number && !(n.n >= r.min && n.n <= r.max);
  };
  bool out = bad(v);
  if (v.kind == Value::Kind::Array)
    for (auto& e : v.a) out = out || bad(e);
  if (!out) return {};
  return "out of range (" + showNumber(r.min) + " to " + showNumber(r.max) + ")";
}
}  // namespace detail

template <class T>
template <class M, class Owner>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, M Owner::*member, FieldRange range) {
  static_assert(FieldTraits<M>::kind == FieldKind::Number ||
                    FieldTraits<M>::kind == FieldKind::Integer ||
                    FieldTraits<M>::kind == FieldKind::Vector,
                "a range applies to number and vector fields");
  // Registers the plain field first, then wraps the apply just added. The old function moves into
  // `inner` before f.apply is overwritten, so the range test runs ahead of the normal assign.
  field(std::move(name), member);
  FieldInfo& f = t_.fields.back();
  f.apply = [range, inner = std::move(f.apply)](Component& c, const Value& v,
                                                const BindContext& ctx) {
    if (std::string err = detail::outOfRange(v, range); !err.empty()) return err;
    return inner(c, v, ctx);
  };
  return *this;
}

namespace detail {
// Picks the Value member by the argument type and does not test the value's kind, so the caller
// must supply a value that fits `kind`. decay_t lets std::string and const std::string& share the
// last branch.
template <class T, class Arg>
OpInfo makeOp(std::string name, ArgKind kind, void (T::*fn)(Arg)) {
  OpInfo o{std::move(name), kind, {}};
  o.call = [fn](Component& c, const Value& v) {
    using A = std::decay_t<Arg>;
    if constexpr (std::is_same_v<A, int>) (static_cast<T&>(c).*fn)(static_cast<int>(v.n));
    else if constexpr (std::is_same_v<A, float>) (static_cast<T&>(c).*fn)(static_cast<float>(v.n));
    else if constexpr (std::is_same_v<A, bool>) (static_cast<T&>(c).*fn)(v.b);
    else (static_cast<T&>(c).*fn)(v.s);
  };
  return o;
}
}  // namespace detail

template <class T>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, void (T::*fn)()) {
  OpInfo o{std::move(name), ArgKind::None,
           [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }};
  t_.ops.push_back(std::move(o));
  return *this;
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, void (T::*fn)(int)) {
  t_.ops.push_back(detail::makeOp(std::move(name), ArgKind::Int, fn));
  return *this;
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, void (T::*fn)(float)) {
  t_.ops.push_back(detail::makeOp(std::move(name), ArgKind::Float, fn));
  return *this;
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, void (T::*fn)(bool)) {
  t_.ops.push_back(detail::makeOp(std::move(name), ArgKind::Bool, fn));
  return *this;
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, void (T::*fn)(std::string)) {
  t_.ops.push_back(detail::makeOp(std::move(name), ArgKind::Text, fn));
  return *this;
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, void (T::*fn)(const std::string&)) {
  t_.ops.push_back(detail::makeOp(std::move(name), ArgKind::Text, fn));
  return *this;
}

// Copies the base's entries as they are now, so anything added to the base later is not seen here.
// The copied lambdas cast to the base class, which works for a derived component too. An unknown
// base name adds nothing.
template <class T>
TypeBuilder<T>& TypeBuilder<T>::inherit(std::string_view baseName) {
  const TypeInfo* base = reg_.find(baseName);
  if (base) {
    for (auto& f : base->fields) t_.fields.push_back(f);
    for (auto& o : base->ops) t_.ops.push_back(o);
  }
  return *this;
}

}  // namespace engine
