/*
 * Answers type queries from one process-wide table keyed by type name, which Register fills.
 * Queries that involve inheritance go through ForChain, which looks up each base again by its
 * name, so an unregistered base just ends the walk. Unknown types give null, false or empty
 * results. The pointers that Find and GetField return lead into the table: Clear ends both, and
 * registering a type again replaces what they point to.
 */
#include "foundation/ReflectionWrapper.h"

#include <map>

namespace KivFramework {
namespace {

// The transparent comparator lets find take a string_view without building a string for each
// query.
std::map<std::string, TypeDescription, std::less<>>& Table() {
    // Built on first use, so registrations made during static initialisation find a ready table.
    static std::map<std::string, TypeDescription, std::less<>> t;
    return t;
}

// Walks the type and its bases; a base chain that loops is cut off.
template <typename Fn>
void ForChain(std::string_view typeName, Fn fn) {
    const TypeDescription* t = ReflectionWrapper::Find(typeName);
    for (int depth = 0; t && depth < 64; ++depth) {
        if (!fn(*t)) return;
        if (t->baseType.empty()) return;
        t = ReflectionWrapper::Find(t->baseType);
    }
}

}  // namespace

void ReflectionWrapper::Register(TypeDescription type) {
    // The key is copied first because the move below takes the name away with the rest of the
    // description.
    std::string key = type.name;
    Table()[key] = std::move(type);
}

const TypeDescription* ReflectionWrapper::Find(std::string_view typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : &it->second;
}

const FieldDescription* ReflectionWrapper::GetField(std::string_view typeName, std::string_view fieldName) {
    const FieldDescription* found = nullptr;
    // Derived types are visited first, so a field declared again in a derived type hides the one
    // in its base.
    ForChain(typeName, [&](const TypeDescription& t) {
        for (const auto& f : t.fields)
            if (f.name == fieldName) {
                found = &f;
                return false;
            }
        return true;
    });
    return found;
}

std::vector<FieldDescription> ReflectionWrapper::GetFields(std::string_view typeName) {
    std::vector<FieldDescription> out;
    ForChain(typeName, [&](const TypeDescription& t) {
        out.insert(out.end(), t.fields.begin(), t.fields.end());
        return true;
    });
    return out;
}

bool ReflectionWrapper::IsClass(std::string_view typeName) {
    const auto* t = Find(typeName);
    return t && t->kind == TypeKind::Class;
}

bool ReflectionWrapper::IsEnum(std::string_view typeName) {
    const auto* t = Find(typeName);
    return t && t->kind == TypeKind::Enum;
}

bool ReflectionWrapper::IsValueType(std::string_view typeName) {
    const auto* t = Find(typeName);
    return t && (t->kind == TypeKind::Value || t->kind == TypeKind::Enum);
}

std::string ReflectionWrapper::GetBaseType(std::string_view typeName) {
    const auto* t = Find(typeName);
    return t ? t->baseType : std::string();
}

std::vector<std::string> ReflectionWrapper::GetMembers(std::string_view typeName) {
    std::vector<std::string> fields, methods;
    ForChain(typeName, [&](const TypeDescription& t) {
        for (const auto& f : t.fields) fields.push_back(f.name);
        methods.insert(methods.end(), t.methods.begin(), t.methods.end());
        return true;
    });
    // Two lists are collected so that the field names of the whole chain come before any method
    // name.
    fields.insert(fields.end(), methods.begin(), methods.end());
    return fields;
}

bool ReflectionWrapper::IsAssignableFrom(std::string_view to, std::string_view from) {
    bool yes = false;
    // The walk starts at `from` itself, so equal names match, but only when that type is
    // registered.
    ForChain(from, [&](const TypeDescription& t) {
        if (t.name == to) {
            yes = true;
            return false;
        }
        return true;
    });
    return yes;
}

void ReflectionWrapper::Clear() { Table().clear(); }

}  // namespace KivFramework
