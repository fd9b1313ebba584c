/*
 * Reads scene and template JSON into a tree of Nodes, checks it, and builds live objects from it.
 * Impl works in stages: readNode expands entries and their templates, check tries field values
 * against component prototypes, and build, bindFields and activation follow in that order. Faults
 * gather in Impl::faults, and objects are built only if there are none. Ids resolve through
 * Scopes, one per scene file or template instance, so instances do not clash. Nodes point into the
 * parsed Values, which must stay in place until fields are bound. SceneData remembers checked
 * templates and found assets between calls.
 */
#include "engine/data/SceneData.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"

namespace engine {

namespace fs = std::filesystem;

// Reads the whole file unchanged, in binary mode so that line endings are kept. An empty file
// succeeds with an empty string; false means that it could not be opened or that reading broke
// off.
bool readFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return !in.bad();
}

// --- the expanded tree ---------------------------------------------------------

struct Scope;

// A field's value is read where it stands in its file's parsed text (the scene's, kept by
// the Impl, or a template's, kept by the SceneData), which outlives the tree.
struct FieldSet {
  const FieldInfo* field;
  const Value* value;
  Scope* scope;             // where the value's ids resolve
  const std::string* file;  // one of Impl::files
};

// One planned component. `made` stays null until build attaches the real one, and bindFields then
// writes through it.
struct CompNode {
  const TypeInfo* type;
  bool enabled = true;
  std::vector<FieldSet> fields;
  Component* made = nullptr;
};

// One planned object. Nodes live on the heap behind unique_ptr, so the raw pointers in Scope::ids,
// `parent` and instanceScopes stay valid when the owning vectors grow. The default transform is
// what an entry without those keys gets.
struct Node {
  std::string name;
  std::string tag;
  bool active = true;
  bool persistent = false;
  glm::vec3 position{0}, euler{0}, scale{1};
  std::vector<CompNode> comps;
  std::vector<std::unique_ptr<Node>> children;
  Node* parent = nullptr;
  Object* made = nullptr;
  // Walks up to the root, so a node Hinge under Door gives "/Door/Hinge". The parent must be set
  // before a fault is reported, or the path comes out short.
  std::string path() const { return (parent ? parent->path() : std::string()) + "/" + name; }
};

// The ids one file, or one expansion of a template, can refer to. Two instances of a template each
// have their own, so both may hold the same local id.
struct Scope {
  std::map<std::string, Node*, std::less<>> ids;
};

// The place a fault names: an object's path (a node's, or a name's below a parent), then
// any words after it, or a text given whole. The path is built only when a fault is said:
// a scene reads thousands of places and faults at few.
class Where {
 public:
  Where(std::string text) : text_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  Where(const char* text) : text_(text) {}             // NOLINT(google-explicit-constructor)
  // Keeps a pointer to the node, so the node must outlive the Where, and the text shows the name
  // it has when text() runs.
  static Where of(const Node& n) {
    Where w;
    w.node_ = &n;
    return w;
  }
  // For a node that does not exist yet. below_ is needed as well as the parent because a root has
  // none: below(nullptr, "?") gives "/?", while a plain text "?" would give "?".
  static Where below(const Node* parent, std::string name) {
    Where w(std::move(name));
    w.parent_ = parent;
    w.below_ = true;
    return w;
  }
  // Returns a changed copy, so one Where can serve a whole loop with a different suffix each time.
  Where operator+(const std::string& more) const {
    Where w = *this;
    w.suffix_ += more;
    return w;
  }
  std::string text() const {
    if (node_) return node_->path() + suffix_;
    if (below_) return (parent_ ? parent_->path() : std::string()) + "/" + text_ + suffix_;
    return text_ + suffix_;
  }

 private:
  Where() = default;
  const Node* node_ = nullptr;
  const Node* parent_ = nullptr;
  bool below_ = false;
  std::string text_, suffix_;
};

// Expands a file's objects (templates included) into Nodes, collecting faults.
struct SceneData::Impl {
  SceneData& data;
  Registry& registry;
  std::vector<std::string> faults;
  std::vector<std::unique_ptr<Scope>> scopes;
  std::vector<std::unique_ptr<Node>> roots;
  Value doc;                                 // the scene file, when one is read
  std::set<std::string, std::less<>> files;  // the files the fields came from
  std::vector<std::string> templateStack;
  size_t expanded = 0;       // objects read so far, templates included
  std::string includeCause;  // the root fault of the first broken template included

  Impl(SceneData& d, Registry& r) : data(d), registry(r) {}

  // The include chain as one readable text: "A > B > C" (C: `last`, when given).
  std::string chain(const std::string& last = {}) const {
    std::string out;
    for (auto& t : templateStack) out += (out.empty() ? "" : " > ") + t;
    if (!last.empty()) out += (out.empty() ? "" : " > ") + last;
    return out;
  }

  // Records the fault and returns, so reading goes on and one run can report several. The place is
  // left out when its text is empty, as for faults of the whole file.
  void fault(const std::string& file, const Where& place, const std::string& what) {
    const std::string where = place.text();
    faults.push_back(file + ": " + (where.empty() ? "" : where + ": ") + what);
  }
  // Scopes are held by pointer because FieldSets keep their addresses while the vector grows.
  Scope* newScope() {
    scopes.push_back(std::make_unique<Scope>());
    return scopes.back().get();
  }

  // A missing key succeeds and leaves `out` alone. That is how an entry that includes a template
  // keeps the template's position, rotation or scale unless it gives its own. readString and
  // readBool follow the same rule.
  bool readVec(const Value* v, glm::vec3& out, const std::string& file, const Where& where,
               const char* key) {
    if (!v) return true;
    if (v->kind != Value::Kind::Array || v->a.size() != 3 || v->a[0].kind != Value::Kind::Number ||
        v->a[1].kind != Value::Kind::Number || v->a[2].kind != Value::Kind::Number) {
      fault(file, where, std::string(key) + ": expected [x, y, z], got " + v->kindName());
      return false;
    }
    out = {v->a[0].n, v->a[1].n, v->a[2].n};
    return true;
  }

  bool readString(const Value* v, std::string& out, const std::string& file, const Where& where,
                  const char* key) {
    if (!v) return true;
    if (v->kind != Value::Kind::String) {
      fault(file, where, std::string(key) + ": expected a string, got " + v->kindName());
      return false;
    }
    out = v->s;
    return true;
  }

  bool readBool(const Value* v, bool& out, const std::string& file, const Where& where,
                const char* key) {
    if (!v) return true;
    if (v->kind != Value::Kind::Bool) {
      fault(file, where, std::string(key) + ": expected true or false, got " + v->kindName());
      return false;
    }
    out = v->b;
    return true;
  }

  // The first object keeps a repeated id; the second is reported and not entered.
  void registerId(Scope& scope, const std::string& id, Node* n, const std::string& file,
                  const Where& where) {
    if (!scope.ids.emplace(id, n).second) fault(file, where, "duplicate id \"" + id + "\"");
  }

  // Plans the components of one object. An entry with no usable type is reported and skipped, and
  // the rest of the list is still read, so later faults also come out.
  void readComponents(const Value& list, Node& n, Scope& scope, const std::string& file) {
    const Where where = Where::of(n);
    if (list.kind != Value::Kind::Array) {
      fault(file, where, "components: expected an array, got " + list.kindName());
      return;
    }
    for (auto& c : list.a) {
      const Value* type = c.get("type");
      if (c.kind != Value::Kind::Object || !type || type->kind != Value::Kind::String) {
        fault(file, where, "a component needs a \"type\" string");
        continue;
      }
      const TypeInfo* t = registry.find(type->s);
      if (!t) {
        fault(file, where, "unknown component type \"" + type->s + "\"");
        continue;
      }
      // Types without a make function also have no prototype. Refusing them here is what allows
      // check to dereference the prototype.
      if (!t->make) {
        fault(file, where, "component type \"" + type->s + "\" cannot be placed (abstract)");
        continue;
      }
      CompNode cn{t};
      for (auto& [k, v] : c.o) {
        if (k == "type" || k == "fields") continue;
        if (k == "enabled") {
          readBool(&v, cn.enabled, file, where + ": " + t->name, "enabled");
          continue;
        }
        fault(file, where + ": " + t->name, "unknown key \"" + k + "\"");
      }
      if (const Value* fields = c.get("fields")) addFields(cn, *fields, scope, file, where);
      n.comps.push_back(std::move(cn));
    }
  }

  // `withEnabled`: the object may also say whether the component is enabled (an override).
  void addFields(CompNode& cn, const Value& fields, Scope& scope, const std::string& file,
                 const Where& where, bool withEnabled = false) {
    if (fields.kind != Value::Kind::Object) {
      fault(file, where + ": " + cn.type->name,
            "fields: expected an object, got " + fields.kindName());
      return;
    }
    // Field values are not tested here, just matched to a FieldInfo by name. The value's address
    // is stored, so the parsed document must not be changed or moved afterwards.
    for (auto& [k, v] : fields.o) {
      if (withEnabled && k == "enabled") {
        readBool(&v, cn.enabled, file, where + ": " + cn.type->name, "enabled");
        continue;
      }
      const FieldInfo* f = cn.type->field(k);
      if (!f) {
        fault(file, where + ": " + cn.type->name + "." + k, "unknown field");
        continue;
      }
      // A later value of the same field (an override) replaces the earlier one.
      std::erase_if(cn.fields, [&](const FieldSet& s) { return s.field == f; });
      // The scope and file travel with the value, not with the component. An override written in a
      // scene thus resolves its ids in the scene, while the template's own values keep using the
      // template's scope. Set elements do not move, so the address of the file name stays good.
      cn.fields.push_back(FieldSet{f, &v, &scope, &*files.insert(file).first});
    }
  }

  // Reads one entry and its subtree. With a "template" key the node starts as a full expansion of
  // that template, and the entry's own keys are then laid over it; otherwise it starts from
  // defaults. Null means that no node could be made; lesser faults are recorded and the node is
  // still returned, so its children are checked too.
  std::unique_ptr<Node> readNode(const Value& v, Node* parent, Scope& scope,
                                 const std::string& file) {
    if (v.kind != Value::Kind::Object) {
      fault(file, parent ? parent->path() : "",
            "an object entry must be a JSON object, got " + v.kindName());
      return nullptr;
    }
    static const std::set<std::string, std::less<>> keys = {
        "id",       "name",  "tag",        "active",   "persistent", "position",
        "rotation", "scale", "components", "children", "template",   "overrides"};
    // Counts the including entry and the template's root separately, so an instance of a template
    // with three objects costs four. This bounds templates that multiply: ten copies of a template
    // holding ten copies of another grow quickly without any loop.
    if (++expanded > kMaxExpandedObjects) {
      if (expanded > kMaxExpandedObjects + 1) return nullptr;  // said once
      const std::string via = templateStack.empty() ? "" : " (templates included: " + chain() + ")";
      fault(file, parent ? parent->path() : "",
            "expands to more than " + std::to_string(kMaxExpandedObjects) + " objects" + via);
      return nullptr;
    }
    std::unique_ptr<Node> n;
    const Value* tmpl = v.get("template");
    std::string name;
    // Read before the node exists, so a fault here can only be placed as "?" below the parent.
    readString(v.get("name"), name, file, Where::below(parent, "?"), "name");
    if (tmpl) {
      n = expandTemplateRef(*tmpl, parent, scope, file, name);
      if (!n) return nullptr;
    } else {
      n = std::make_unique<Node>();
      n->parent = parent;
      if (name.empty()) fault(file, Where::below(parent, "?"), "an object needs a \"name\"");
    }
    // An entry without a name keeps the name of the template's root.
    if (!name.empty()) n->name = name;
    n->parent = parent;
    const Where where = Where::of(*n);
    // Unknown keys are faults so that a misspelt key is not silently ignored.
    for (auto& [k, val] : v.o)
      if (!keys.count(k)) fault(file, where, "unknown key \"" + k + "\"");
    readString(v.get("tag"), n->tag, file, where, "tag");
    readBool(v.get("active"), n->active, file, where, "active");
    readBool(v.get("persistent"), n->persistent, file, where, "persistent");
    readVec(v.get("position"), n->position, file, where, "position");
    readVec(v.get("rotation"), n->euler, file, where, "rotation");
    readVec(v.get("scale"), n->scale, file, where, "scale");
    if (const Value* id = v.get("id")) {
      if (id->kind != Value::Kind::String || id->s.empty())
        fault(file, where, "id: expected a non-empty string");
      else registerId(scope, id->s, n.get(), file, where);
      // The template is fully expanded by now, so its local ids are complete and can be passed on
      // under this entry's id. Without an id on the entry they stay unreachable from this file.
      if (tmpl && id->kind == Value::Kind::String) exportTemplateIds(*n, scope, id->s);
    }
    if (const Value* comps = v.get("components")) readComponents(*comps, *n, scope, file);
    if (const Value* children = v.get("children")) {
      if (children->kind != Value::Kind::Array) {
        fault(file, where, "children: expected an array, got " + children->kindName());
      } else {
        for (auto& c : children->a)
          if (auto child = readNode(c, n.get(), scope, file))
            n->children.push_back(std::move(child));
      }
    }
    // Runs last so that the paths can also reach components and children that this entry added
    // itself.
    if (tmpl)
      if (const Value* ov = v.get("overrides")) applyOverrides(*ov, *n, scope, file);
    return n;
  }

  // Template-local ids stay reachable from the including file as "instanceId/localId".
  std::map<Node*, Scope*> instanceScopes;
  // With an entry id "door1" and a local id "hinge", the outer scope gains "door1/hinge". Because
  // that outer scope may itself be a template's, the next level up, with id "room", gains
  // "room/door1/hinge". An id that is already taken is kept.
  void exportTemplateIds(Node& n, Scope& outer, const std::string& id) {
    auto it = instanceScopes.find(&n);
    if (it == instanceScopes.end()) return;
    for (auto& [local, node] : it->second->ids) outer.ids.emplace(id + "/" + local, node);
  }

  std::unique_ptr<Node> expandTemplateRef(const Value& ref, Node* parent, Scope&,
                                          const std::string& file, const std::string& name) {
    const Where where = Where::below(parent, name.empty() ? "?" : name);
    if (ref.kind != Value::Kind::String) {
      fault(file, where, "template: expected a template name");
      return nullptr;
    }
    // Looks for a loop before the depth limit, so a template that includes itself is named as
    // such. With A including B and B including A, the stack holds A and B when A comes up again.
    if (std::find(templateStack.begin(), templateStack.end(), ref.s) != templateStack.end()) {
      fault(file, where, "template \"" + ref.s + "\" includes itself");
      return nullptr;
    }
    if (templateStack.size() >= kMaxIncludeDepth) {
      fault(file, where,
            "templates include each other more than " + std::to_string(kMaxIncludeDepth) +
                " deep: " + chain(ref.s));
      return nullptr;
    }
    const Template* t = data.findTemplate(ref.s);
    if (!t) {
      auto cause = data.templateCauses_.find(ref.s);
      const std::string why = cause == data.templateCauses_.end() ? std::string() : cause->second;
      // Keeps the first underlying cause, so that a chain of broken templates reports the fault at
      // its root instead of nesting one message in another.
      if (includeCause.empty()) includeCause = why;
      fault(file, where,
            "unknown or broken template \"" + ref.s + "\"" + (why.empty() ? "" : " (" + why + ")"));
      return nullptr;
    }
    return expandTemplate(*t, parent);
  }

  // The body is read in a fresh scope and under the template's own file name, so its ids and
  // faults belong to the template. The name stays on the stack just while its body is read, which
  // lets siblings include the same template.
  std::unique_ptr<Node> expandTemplate(const Template& t, Node* parent) {
    templateStack.push_back(t.name_);
    Scope* local = newScope();
    std::string file = t.file_.string();
    auto n = readNode(t.root_, parent, *local, file);
    templateStack.pop_back();
    // If a template's root is itself a template, both expansions return the same node, and the
    // outer scope replaces the inner one here.
    if (n) instanceScopes[n.get()] = local;
    return n;
  }

  // Follows child names from the root, whose own name is not part of the path. "" gives the root,
  // "Frame/Hinge" goes to the child Frame and then to its child Hinge, and a missing step gives
  // null. Among children with the same name the last one wins.
  Node* findRelative(Node& root, std::string_view path) {
    Node* n = &root;
    while (!path.empty() && n) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      Node* next = nullptr;
      for (auto& c : n->children)
        if (c->name == part) next = c.get();
      n = next;
      if (slash == std::string_view::npos) break;
      path.remove_prefix(slash + 1);
    }
    return n;
  }

  // Changes nodes of this expansion and leaves the stored template as it was, so other instances
  // are not affected. `scope` is the including file's, which is where ids in overriding values are
  // looked up.
  void applyOverrides(const Value& ov, Node& root, Scope& scope, const std::string& file) {
    const Where where = Where::of(root);
    if (ov.kind != Value::Kind::Object) {
      fault(file, where, "overrides: expected an object keyed by path, got " + ov.kindName());
      return;
    }
    for (auto& [path, o] : ov.o) {
      Node* target = findRelative(root, path);
      if (!target) {
        fault(file, where, "overrides: no object \"" + path + "\" in the template");
        continue;
      }
      std::string at = target->path();
      if (o.kind != Value::Kind::Object) {
        fault(file, at, "overrides: expected an object");
        continue;
      }
      for (auto& [k, val] : o.o) {
        if (k == "active") readBool(&val, target->active, file, at, "active");
        else if (k == "tag") readString(&val, target->tag, file, at, "tag");
        else if (k == "position") readVec(&val, target->position, file, at, "position");
        else if (k == "rotation") readVec(&val, target->euler, file, at, "rotation");
        else if (k == "scale") readVec(&val, target->scale, file, at, "scale");
        else if (k == "components") overrideComponents(val, *target, scope, file);
        else fault(file, at, "overrides: unknown key \"" + k + "\"");
      }
    }
  }

  // Changes components that the object already has and never adds one. If it has several of the
  // same type, the last one is changed.
  void overrideComponents(const Value& comps, Node& n, Scope& scope, const std::string& file) {
    const Where where = Where::of(n);
    if (comps.kind != Value::Kind::Object) {
      fault(file, where, "overrides: components: expected an object keyed by type");
      return;
    }
    for (auto& [type, entry] : comps.o) {
      CompNode* cn = nullptr;
      for (auto& c : n.comps)
        if (c.type->name == type) cn = &c;
      if (!cn) {
        fault(file, where, "overrides: the template's object has no " + type + " component");
        continue;
      }
      if (entry.kind != Value::Kind::Object) {
        fault(file, where + ": " + type, "overrides: expected an object of fields");
        continue;
      }
      // Here "enabled" stands directly beside the field names, so {"enabled": false, "speed": 2}
      // switches the component off and sets its field speed.
      addFields(*cn, entry, scope, file, where, true);
    }
  }

  // A scene file has "objects" and, if wanted, "comment". All its objects share one scope, so an
  // entry may refer to an id that appears further down; ids are resolved after reading.
  void readFile(const Value& doc, const std::string& file) {
    if (doc.kind != Value::Kind::Object) {
      fault(file, "", "the file must hold a JSON object");
      return;
    }
    for (auto& [k, v] : doc.o)
      if (k != "objects" && k != "comment") fault(file, "", "unknown key \"" + k + "\"");
    const Value* objs = doc.get("objects");
    if (!objs || objs->kind != Value::Kind::Array) {
      fault(file, "", "\"objects\" must be an array");
      return;
    }
    Scope* scope = newScope();
    for (auto& o : objs->a)
      if (auto n = readNode(o, nullptr, *scope, file)) roots.push_back(std::move(n));
  }

  // --- checking and creating -------------------------------------------------

  struct Ctx : BindContext {
    Impl& impl;
    const Scope& scope;
    bool check;
    // Made anew for each field, because fields of one component can come from different files and
    // need different scopes.
    Ctx(Impl& i, const Scope& s, bool c) : impl(i), scope(s), check(c) {}
    const Node* node(const std::string& id) const {
      auto it = scope.ids.find(id);
      return it == scope.ids.end() ? nullptr : it->second;
    }
    Object* object(const std::string& id) const override {
      const Node* n = node(id);
      // Null until build has made the object, which is why binding waits for the whole tree.
      return n ? n->made : nullptr;
    }
    bool hasObject(const std::string& id) const override { return node(id) != nullptr; }
    // Answers from the plan instead of from live objects, so that references can be checked before
    // any exist.
    std::vector<const TypeInfo*> componentTypes(const std::string& id) const override {
      std::vector<const TypeInfo*> out;
      if (const Node* n = node(id))
        for (auto& c : n->comps) out.push_back(c.type);
      return out;
    }
    const Template* findTemplate(const std::string& name) const override {
      return impl.data.findTemplate(name);
    }
    bool hasAsset(AssetKind k, const std::string& name) const override {
      // Notes the name whether or not the asset is found.
      impl.data.named_.emplace(k, name);
      return impl.data.hasAsset(k, name);
    }
    bool checking() const override { return check; }
  };

  // Applies each value to the type's prototype in checking mode, so the real assign code does the
  // validating but stores nothing.
  void check(Node& n) {
    for (auto& c : n.comps)
      for (auto& f : c.fields) {
        Ctx ctx(*this, *f.scope, true);
        std::string err = f.field->apply(*c.type->prototype, *f.value, ctx);
        if (!err.empty()) fault(*f.file, n.path(), c.type->name + "." + f.field->name + ": " + err);
      }
    for (auto& ch : n.children) check(*ch);
  }

  void checkAll() {
    for (auto& r : roots) check(*r);
  }

  // Makes the object before its children, since they need it as their parent. No field is set
  // here: a reference may point to an object that is built later.
  void build(World& w, Node& n, Object* parent) {
    Object* o = w.createBuilding(n.name, parent);
    n.made = o;
    o->setTag(n.tag);
    o->setActive(n.active);
    o->local().position = n.position;
    o->local().rotation = fromEulerDegrees(n.euler);
    o->local().scale = n.scale;
    for (auto& c : n.comps) {
      auto comp = registry.make(c.type->name);
      // Set before attaching, so the object receives the component with its planned enabled state.
      comp->setEnabledFlag(c.enabled);
      c.made = o->attach(std::move(comp));
    }
    for (auto& ch : n.children) build(w, *ch, o);
  }

  // Needs build to have run over all the roots, as ids can point across them. The returned fault
  // text is not used, because check has already passed the same values.
  void bindFields(Node& n) {
    for (auto& c : n.comps)
      for (auto& f : c.fields) {
        Ctx ctx(*this, *f.scope, false);
        f.field->apply(*c.made, *f.value, ctx);
      }
    for (auto& ch : n.children) bindFields(*ch);
  }

  // Each stage finishes for all roots before the next begins. References can thus cross roots, and
  // by the time the first root is activated the fields of the others are set as well.
  std::vector<Object*> create(World& w, Object* parent) {
    std::vector<Object*> made;
    for (auto& r : roots) {
      build(w, *r, parent);
      made.push_back(r->made);
    }
    for (auto& r : roots) bindFields(*r);
    for (auto& r : roots) {
      // The persistent flag counts just for a root created without a parent.
      if (r->persistent && !parent) w.dontDestroyOnLoad(r->made);
    }
    for (auto& r : roots) w.activateBuilt(r->made);
    return made;
  }
};

// --- SceneData -----------------------------------------------------------------

SceneData::SceneData(fs::path assetsDir, Registry& registry)
    : dir_(std::move(assetsDir)), registry_(registry) {}

SceneData::~SceneData() = default;

// The cast gives null when the world's scenes come from another kind of source, so callers must
// test the result.
SceneData* SceneData::of(const World& w) {
  return dynamic_cast<SceneData*>(const_cast<World&>(w).scenes().source());
}

fs::path SceneData::scenePath(const std::string& name) const {
  return dir_ / "scenes" / (name + ".json");
}

namespace {
std::vector<std::string> stems(const fs::path& dir, const char* ext) {
  std::vector<std::string> out;
  std::error_code ec;
  // With an error code given, a missing folder yields an empty range instead of an exception, and
  // so an empty list.
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting keeps the lists, and the order of reported faults, the
  // same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<std::string> SceneData::sceneNames() const { return stems(dir_ / "scenes", ".json"); }
std::vector<std::string> SceneData::templateNames() const {
  return stems(dir_ / "templates", ".json");
}

// Makes a name known that has no file behind it. It has to be added before data that uses the name
// is checked.
void SceneData::addGeneratedAsset(AssetKind kind, const std::string& name) {
  generated_.emplace_back(kind, name);
}

bool SceneData::hasAsset(AssetKind kind, const std::string& name) const {
  // Names with a slash or ".." are refused, so a lookup stays within the folder of its kind.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return false;
  for (auto& [k, n] : generated_)
    if (k == kind && n == name) return true;
  auto key = std::make_pair(kind, name);
  if (found_.count(key)) return true;
  // Only successes are remembered. A missing asset is looked for again at the next call, so a file
  // added meanwhile is found.
  if (!lookForAsset(kind, name)) return false;
  found_.insert(std::move(key));
  return true;
}

bool SceneData::lookForAsset(AssetKind kind, const std::string& name) const {
  std::error_code ec;
  switch (kind) {
    case AssetKind::Material:
      return fs::exists(dir_ / "materials" / (name + ".json"), ec);
    case AssetKind::AnimationController:
      return fs::exists(dir_ / "animation" / (name + ".json"), ec);
    case AssetKind::Model:
      return fs::exists(dir_ / "models" / (name + ".json"), ec);
    case AssetKind::Texture:
      return fs::exists(dir_ / "textures" / (name + ".png"), ec) ||
             fs::exists(dir_ / "textures" / (name + ".jpg"), ec);
    case AssetKind::Sound: {
      // Sounds are made by the build; the catalogue lists their names.
      std::string text;
      Value doc;
      std::string err;
      // The catalogue is read and parsed on each lookup that gets this far; the memory in hasAsset
      // spares repeated names that cost.
      if (!readFile(dir_ / "sounds" / "catalog.json", text) || !parseJson(text, doc, err))
        return false;
      if (const Value* list = doc.get("sounds"))
        for (auto& v : list->a)
          if (v.s == name) return true;
      return false;
    }
  }
  return false;
}

namespace {
// Appends the reason to `faults` when it returns false, so callers can report without adding a
// message of their own.
bool loadDoc(const fs::path& p, Value& doc, std::vector<std::string>& faults) {
  std::string text, err;
  if (!readFile(p, text)) {
    faults.push_back(p.string() + ": cannot read the file");
    return false;
  }
  if (!parseJson(text, doc, err)) {
    faults.push_back(p.string() + ": not valid JSON: " + err);
    return false;
  }
  return true;
}
}  // namespace

// Loads and checks a template on first use. Later calls answer from the two maps, so a broken
// template is neither read nor logged again; it just gives null.
const Template* SceneData::findTemplate(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  if (templateFaults_.count(name)) return nullptr;
  std::vector<std::string> faults = checkTemplate(name);
  if (!faults.empty()) {
    // A template included by one being checked is reported by the outermost one.
    if (checking_.empty()) log("template error: " + faults.front());
    return nullptr;
  }
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

// An empty result means that the template is usable and stored. For one already known to be
// broken, just its first fault is returned, not the full list from the first check.
std::vector<std::string> SceneData::checkTemplate(const std::string& name) {
  if (templates_.count(name)) return {};
  if (auto it = templateFaults_.find(name); it != templateFaults_.end()) return {it->second};
  fs::path p = dir_ / "templates" / (name + ".json");
  std::vector<std::string> faults;
  Value doc;
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    faults.push_back(p.string() + ": not a template name");
  } else if (loadDoc(p, doc, faults)) {
    Value* root = doc.get("root");
    if (doc.kind != Value::Kind::Object || !root)
      faults.push_back(p.string() + ": a template file needs a \"root\" object");
    for (auto& [k, v] : doc.o)
      if (k != "root" && k != "comment")
        faults.push_back(p.string() + ": unknown key \"" + k + "\"");
    if (faults.empty()) {
      auto t = std::make_unique<Template>();
      t->name_ = name;
      t->file_ = p;
      // The body moves to its final place before it is expanded, because the nodes will point into
      // it. `root` points into `doc`, so the key checks above have to be done first.
      t->root_ = std::move(*root);
      t->data_ = this;
      // Mark it known before expanding so that a self-inclusion is reported, not looped.
      templateFaults_[name] = p.string() + ": template includes itself";
      // The templates being checked around this one are its include chain.
      Impl impl(*this, registry_);
      impl.templateStack = checking_;
      impl.templateStack.push_back(name);
      // Expansion and checkAll can reach findTemplate, which calls this method again for another
      // template. The name must be on checking_ during both, so that the nested check knows its
      // chain and leaves the logging to the outermost call.
      checking_.push_back(name);
      Scope* s = impl.newScope();
      if (auto n = impl.readNode(t->root_, nullptr, *s, p.string()))
        impl.roots.push_back(std::move(n));
      impl.checkAll();
      checking_.pop_back();
      templateFaults_.erase(name);
      faults = std::move(impl.faults);
      // Stores the deepest cause. If A includes B, B includes C, and C has an unknown field, the
      // cause kept for both A and B is C's fault.
      if (!faults.empty())
        templateCauses_[name] = impl.includeCause.empty() ? faults.front() : impl.includeCause;
      if (faults.empty()) templates_[name] = std::move(t);
    }
  }
  if (!faults.empty()) templateFaults_[name] = faults.front();
  // emplace does not replace the cause set above; it fills in one for files that failed before
  // expansion, such as unreadable ones.
  if (!faults.empty()) templateCauses_.emplace(name, faults.front());
  return faults;
}

// Reads and checks without a World, so it creates no objects. A file that cannot be loaded returns
// just that fault.
std::vector<std::string> SceneData::checkScene(const std::string& name) {
  Impl impl(*this, registry_);
  if (!loadDoc(scenePath(name), impl.doc, impl.faults)) return impl.faults;
  impl.readFile(impl.doc, scenePath(name).string());
  impl.checkAll();
  return impl.faults;
}

std::vector<std::string> SceneData::checkAll() {
  std::vector<std::string> all;
  for (auto& t : templateNames())
    for (auto& f : checkTemplate(t)) all.push_back(f);
  for (auto& s : sceneNames())
    for (auto& f : checkScene(s)) all.push_back(f);
  return all;
}

namespace {
// Owns the checked tree, together with the parsed document its fields point into, until the scene
// is created.
class Prepared : public PreparedScene {
 public:
  explicit Prepared(std::unique_ptr<SceneData::Impl> impl) : impl_(std::move(impl)) {}
  void create(World& w) override { impl_->create(w, nullptr); }

 private:
  std::unique_ptr<SceneData::Impl> impl_;
};
}  // namespace

// Does the reading and checking ahead of time, so a broken scene is refused before a World is
// touched. All faults are collected but only the first is logged; null tells the caller that there
// is nothing to create.
std::unique_ptr<PreparedScene> SceneData::prepare(const std::string& name) {
  auto impl = std::make_unique<Impl>(*this, registry_);
  // The document lives in the heap-allocated Impl, so its address holds when the Impl is handed to
  // Prepared. A local Value would leave the nodes pointing at a dead object.
  Value& doc = impl->doc;
  fs::path p = scenePath(name);
  std::error_code ec;
  if (!fs::exists(p, ec)) {
    log("scene error: " + p.string() + ": the scene file is missing");
    return nullptr;
  }
  if (loadDoc(p, doc, impl->faults)) {
    impl->readFile(doc, p.string());
    impl->checkAll();
  }
  if (!impl->faults.empty()) {
    log("scene error: " + impl->faults.front());
    return nullptr;
  }
  return std::make_unique<Prepared>(std::move(impl));
}

// Expands the template afresh on each call, so instances share no nodes. The local Impl can go at
// the end because the tree is not needed once the fields are bound. Returns null, with a log line,
// if the expansion fails.
Object* SceneData::instantiate(World& w, const Template& t, glm::vec3 position, glm::quat rotation,
                               Object* parent) {
  Impl impl(*this, registry_);
  auto n = impl.expandTemplate(t, nullptr);
  if (!n || !impl.faults.empty()) {
    log("instantiate: template " + t.name() + " is broken");
    return nullptr;
  }
  // The root's position from the template is dropped in favour of the caller's, set below. The
  // rotation is replaced too, while the template's scale stays.
  n->position = glm::vec3(0);
  impl.roots.push_back(std::move(n));
  Node& root = *impl.roots.front();
  // Build without callbacks, place it, then wake it.
  impl.build(w, root, parent);
  impl.bindFields(root);
  Object* obj = root.made;
  obj->setPosition(position);
  obj->setRotation(rotation);
  w.activateBuilt(obj);
  return obj;
}

// An unset reference gives null without a log line, so a component may leave its template field
// empty. A world without scene data is logged, since the template could not be expanded there.
Object* instantiate(World& w, const TemplateRef& t, glm::vec3 position, glm::quat rotation,
                    Object* parent) {
  if (!t.tmpl) return nullptr;
  SceneData* d = SceneData::of(w);
  if (!d) {
    log("instantiate: the world reads no scene data");
    return nullptr;
  }
  return d->instantiate(w, *t.tmpl, position, rotation, parent);
}

}  // namespace engine
