#pragma once
// Type queries over a small table of described types (C++ has no runtime reflection of members).
// Types register a description of themselves; the queries answer from that table only.
#include <string>
#include <string_view>
#include <vector>

namespace KivFramework {

enum class TypeKind { Class = 0, Enum = 1, Value = 2 };

struct FieldDescription {
    std::string name;
    std::string typeName;
};

struct TypeDescription {
    std::string name;
    TypeKind kind = TypeKind::Class;
    std::string baseType;  // "" for none
    std::vector<FieldDescription> fields;
    std::vector<std::string> methods;
};

class ReflectionWrapper {
public:
    // Adds or replaces a description.
    static void Register(TypeDescription type);
    static const TypeDescription* Find(std::string_view typeName);

    // Fields are searched in the type, then up its bases.
    static const FieldDescription* GetField(std::string_view typeName, std::string_view fieldName);
    static std::vector<FieldDescription> GetFields(std::string_view typeName);
    static bool IsClass(std::string_view typeName);
    static bool IsEnum(std::string_view typeName);
    // Enumerations count as value types.
    static bool IsValueType(std::string_view typeName);
    static std::string GetBaseType(std::string_view typeName);
    // Field names, then method names, of the type and its bases.
    static std::vector<std::string> GetMembers(std::string_view typeName);
    // True when a value of `from` can be used as `to`: the same type or a base of it.
    static bool IsAssignableFrom(std::string_view to, std::string_view from);

    static void Clear();
};

}  // namespace KivFramework
