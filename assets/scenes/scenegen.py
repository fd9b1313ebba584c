"""Building blocks of the scene generators beside this file (*.gen.py): components, objects
with their transforms, and the operations a button or an event calls."""


def comp(t, enabled=None, **fields):
    """A component of type `t` with its fields (and `enabled` when it starts off)."""
    c = {"type": t}
    if enabled is not None: c["enabled"] = enabled
    if fields: c["fields"] = fields
    return c


def obj(name, pos=None, rot=None, comps=None, children=None, id=None, tag=None, active=None,
        scale=None, digits=None):
    """An object; its position is rounded to `digits` decimals when given."""
    o = {"name": name}
    if id: o["id"] = id
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = [round(v, digits) for v in pos] if digits is not None else list(pos)
    if rot is not None: o["rotation"] = list(rot)
    if scale is not None: o["scale"] = list(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def call(target, component, op, arg=None):
    """An operation `op` of the `component` on the object whose id is `target`."""
    c = {"object": target, "component": component, "op": op}
    if arg is not None: c["arg"] = arg
    return c
