/*
 * Turns a list of method names in a component class into a table of type-erased calls.
 * ENGINE_METHODS expands the list into one make_entry per name; the table is a function-local
 * static, built on the first method_table() call and shared by all instances. A caller looks up a
 * name with find() and invokes the entry with the component and an Arg, which convert_arg turns
 * into the parameter type. A Routine is only stored in the out parameter. A derived class with its
 * own list replaces its base's table, so inherited methods must be listed again to stay callable
 * through it.
 */
#pragma once
// Methods called by name: timed calls, routines started by name, animation events and UI
// bindings. Each component class lists them once:
//
//     class ButtonsCode : public engine::Component {
//         ...
//         ENGINE_METHODS(ButtonsCode, Pause, Resume, Restart)
//     };
//
// A listed method takes no argument or one argument (int, float, bool, a string, a node or a
// component pointer); it returns void or a Routine, which the caller then runs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Node;

/// The one optional argument of a call by name.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

/// Text of an argument for log lines.
std::string describe(const Arg& arg);

namespace detail {

template <class P>
std::optional<std::decay_t<P>> convert_arg(const Arg& arg);

// Converts arg to P stripped of reference and const, so a const std::string& parameter yields a
// std::string. An absent argument gives the type's zero value: 0, 0.f, false, an empty string or
// null. A result of nullopt means that no conversion exists, which differs from a converted 0 or
// null. A parameter type with no branch below still compiles, but its calls are refused.
template <class P>
std::optional<std::decay_t<P>> convert_arg(const Arg& arg) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, int>) {
        if (auto* v = std::get_if<int>(&arg)) return *v;
        // Truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2. The float has to lie within
        // int's range.
        if (auto* v = std::get_if<float>(&arg)) return static_cast<int>(*v);
        if (auto* v = std::get_if<bool>(&arg)) return *v ? 1 : 0;
        if (std::holds_alternative<std::monostate>(arg)) return 0;
    } else if constexpr (std::is_same_v<D, float>) {
        // Takes a float or an int; a bool is refused here, although an int parameter accepts one
        // as 1 or 0.
        if (auto* v = std::get_if<float>(&arg)) return *v;
        if (auto* v = std::get_if<int>(&arg)) return static_cast<float>(*v);
        if (std::holds_alternative<std::monostate>(arg)) return 0.f;
    } else if constexpr (std::is_same_v<D, bool>) {
        // An int is true when it is not zero, so 2 and -1 both give true; a float is refused.
        if (auto* v = std::get_if<bool>(&arg)) return *v;
        if (auto* v = std::get_if<int>(&arg)) return *v != 0;
        if (std::holds_alternative<std::monostate>(arg)) return false;
    } else if constexpr (std::is_same_v<D, std::string>) {
        // Numbers are not turned into text: an int given to a string parameter ends at nullopt.
        if (auto* v = std::get_if<std::string>(&arg)) return *v;
        if (std::holds_alternative<std::monostate>(arg)) return std::string();
    } else if constexpr (std::is_pointer_v<D>) {
        using T = std::remove_pointer_t<D>;
        if (std::holds_alternative<std::monostate>(arg)) return static_cast<D>(nullptr);
        if (auto* v = std::get_if<Ref<Object>>(&arg)) {
            Object* o = v->get();
            // A Ref that yields no object still counts as converted, so the method is called and
            // has to cope with null.
            if (!o) return static_cast<D>(nullptr);
            // A live object that is not a T ends at nullopt, so the call is refused rather than
            // made with null in its place.
            if (auto* t = dynamic_cast<T*>(o)) return t;
        }
    }
    return std::nullopt;
}

}  // namespace detail

/// One callable entry of a method table.
struct MethodEntry {
    std::string name;
    /// Calls the method on the component. Returns false when the argument does not convert;
    /// a method returning a Routine hands it back through `routine`.
    std::function<bool(Component&, const Arg&, std::optional<Routine>& routine)> call;
    /// The method returns a Routine.
    bool routine = false;
};

/// The methods of one component class that can be called by name.
class MethodTable {
public:
    MethodTable() = default;
    explicit MethodTable(std::vector<MethodEntry> entries) : entries_(std::move(entries)) {}
    /// The entry named `name`, or null.
    const MethodEntry* find(std::string_view name) const {
        // A linear scan in listing order; if a name appears twice, the first entry wins.
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<MethodEntry>& entries() const { return entries_; }

private:
    // No member function adds or removes entries after construction, so a pointer from find()
    // holds while the table lives and is not assigned to.
    std::vector<MethodEntry> entries_;
};

namespace detail {

// Left undefined, so that listing a data member or a static method, which matches neither
// specialization below, stops the build.
template <class M>
struct MemberTraits;
// Splits a member function pointer into its result, parameter count and first parameter. The void
// added to the tuple gives index 0 something to name when P is empty: First is void for void
// (B::*)() and int for void (B::*)(int).
template <class B, class R, class... P>
struct MemberTraits<R (B::*)(P...)> {
    using Result = R;
    static constexpr std::size_t arity = sizeof...(P);
    using First = std::tuple_element_t<0, std::tuple<P..., void>>;
};
template <class B, class R, class... P>
struct MemberTraits<R (B::*)(P...) const> : MemberTraits<R (B::*)(P...)> {};

/// Entry for `method` of class C (which may be inherited from a base of C).
template <class C, class M>
MethodEntry make_entry(std::string name, M method) {
    using Traits = MemberTraits<M>;
    using R = typename Traits::Result;
    static_assert(Traits::arity <= 1, "a method called by name takes at most one argument");
    static_assert(std::is_same_v<R, void> || std::is_same_v<R, Routine>,
                  "a method called by name returns void or a Routine");
    return {std::move(name),
            [method](Component& self, const Arg& arg, std::optional<Routine>& r) {
                // The cast is unchecked: the component must be a C or derived from it, as it is
                // when the entry comes from that component's own method_table(). For an inherited
                // method the pointer belongs to the base class and still applies to c.
                C& c = static_cast<C&>(self);
                auto run = [&](auto&&... value) {
                    if constexpr (std::is_same_v<R, Routine>) {
                        // Only a Routine method fills r; a void one leaves it as the caller passed
                        // it.
                        r.emplace((c.*method)(value...));
                    } else {
                        (c.*method)(value...);
                    }
                };
                // A method without parameters ignores arg, so a call that passes one still
                // succeeds.
                if constexpr (Traits::arity == 0) {
                    run();
                } else {
                    auto value = convert_arg<typename Traits::First>(arg);
                    // Tests whether a conversion took place, not the value itself: a converted
                    // false, 0 or null still runs the method. On refusal the method has not been
                    // called and r is unchanged.
                    if (!value) return false;
                    run(*value);
                }
                return true;
            },
            std::is_same_v<R, Routine>};
}

}  // namespace detail
}  // namespace engine

#define ENGINE_DETAIL_CAT(a, b) a##b
// Forces another scan, so that a preprocessor that hands on __VA_ARGS__ as a single argument, as
// MSVC's traditional one does, splits it at the commas again.
#define ENGINE_DETAIL_EXPAND(x) x
// The trailing comma separates entries in the braced list, where one after the last entry is
// allowed. A listed name must not be overloaded, because make_entry could not deduce the pointer's
// type from an overload set.
#define ENGINE_DETAIL_ENTRY(Class, m) ::engine::detail::make_entry<Class>(#m, &Class::m),

// Applies ENGINE_DETAIL_ENTRY to up to 64 method names.
#define ENGINE_DETAIL_FE_1(C, x) ENGINE_DETAIL_ENTRY(C, x)
// Emits the entry for the first name and passes the rest to the macro for one name fewer: for (C,
// A, B) this line makes the entry for A, and ENGINE_DETAIL_FE_1 makes the one for B. Each count
// needs its own macro because a macro is not expanded again inside its own expansion.
#define ENGINE_DETAIL_FE_2(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_1(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_3(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_2(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_4(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_3(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_5(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_4(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_6(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_5(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_7(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_6(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_8(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_7(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_9(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_8(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_10(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_9(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_11(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_10(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_12(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_11(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_13(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_12(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_14(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_13(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_15(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_14(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_16(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_15(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_17(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_16(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_18(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_17(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_19(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_18(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_20(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_19(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_21(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_20(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_22(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_21(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_23(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_22(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_24(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_23(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_25(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_24(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_26(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_25(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_27(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_26(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_28(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_27(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_29(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_28(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_30(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_29(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_31(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_30(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_32(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_31(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_33(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_32(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_34(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_33(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_35(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_34(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_36(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_35(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_37(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_36(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_38(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_37(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_39(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_38(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_40(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_39(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_41(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_40(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_42(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_41(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_43(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_42(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_44(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_43(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_45(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_44(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_46(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_45(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_47(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_46(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_48(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_47(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_49(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_48(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_50(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_49(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_51(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_50(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_52(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_51(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_53(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_52(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_54(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_53(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_55(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_54(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_56(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_55(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_57(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_56(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_58(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_57(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_59(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_58(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_60(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_59(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_61(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_60(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_62(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_61(C, __VA_ARGS__))
#define ENGINE_DETAIL_FE_63(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_62(C, __VA_ARGS__))
// The longest list supported. Going further takes another step here, another placeholder in
// ENGINE_DETAIL_NARG_ and another number at the head of the countdown in ENGINE_DETAIL_NARG.
#define ENGINE_DETAIL_FE_64(C, x, ...) \
    ENGINE_DETAIL_ENTRY(C, x) ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_63(C, __VA_ARGS__))
// Counts the names by letting them push a countdown to the right. Three names fill _1 to _3, the
// numbers 64 down to 4 fill _4 to _64, and 3 is left as N. An empty list counts as one empty
// argument and gives 1, so at least one method has to be listed.
#define ENGINE_DETAIL_NARG(...)                                                                  \
    ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_NARG_(                                                    \
        __VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, \
        45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24,  \
        23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1))
// Picks the 65th argument. With 65 names that would be a name instead of a count, so the paste
// would form no known macro and the build would fail.
#define ENGINE_DETAIL_NARG_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, \
                            _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30,  \
                            _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44,  \
                            _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58,  \
                            _59, _60, _61, _62, _63, _64, N, ...)                                  \
    N
// N does not touch ## here, so the count is expanded to a number before ENGINE_DETAIL_CAT pastes
// it; pasting at once would join the prefix to unexpanded text.
#define ENGINE_DETAIL_FE_N(N) ENGINE_DETAIL_CAT(ENGINE_DETAIL_FE_, N)
// For (C, A, B) the count is 2, so ENGINE_DETAIL_FE_2 is applied to (C, A, B) and gives two
// entries in listing order. In ENGINE_METHODS this expands inside a member function of the class,
// so private methods can be listed too.
#define ENGINE_DETAIL_FOR_EACH(C, ...) \
    ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FE_N(ENGINE_DETAIL_NARG(__VA_ARGS__))(C, __VA_ARGS__))

/// Lists the methods of `Class` that can be called by name. Put it inside the class body; the
/// declarations that follow it are public.
#define ENGINE_METHODS(Class, ...)                                                           \
public:                                                                                      \
    const ::engine::MethodTable& method_table() const override {                             \
        static const ::engine::MethodTable table(                                            \
            std::vector<::engine::MethodEntry>{ENGINE_DETAIL_FOR_EACH(Class, __VA_ARGS__)}); \
        return table;                                                                        \
    }
