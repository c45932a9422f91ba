#pragma once
#include <optional>
#include <string_view>

namespace marbo {

// X-list of every key the engine knows, in enum order.
#define MARBO_KEY_CODES(X)                                                                                   \
    X(None)                                                                                                  \
    X(Backspace)                                                                                             \
    X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)          \
        X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J)  \
            X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(UpArrow)       \
                X(DownArrow) X(RightArrow) X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp) X(PageDown) X(F1) \
                    X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) X(LeftShift)        \
                        X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(KeypadEnter)   \
                            X(Minus) X(Equals) X(Comma) X(Period) X(Slash) X(Menu)

#define MARBO_KEY_ENUM_ITEM(name) name,
/// A keyboard key. The device's back key is reported as Escape.
enum class KeyCode { MARBO_KEY_CODES(MARBO_KEY_ENUM_ITEM) Count };
#undef MARBO_KEY_ENUM_ITEM

/// The key's enum name, e.g. "Escape", "UpArrow", "A".
std::string_view KeyCodeName(KeyCode key);

/// A key by name: the enum name in any letter case ("Escape", "escape", "s", "UpArrow") or the short
/// names scripts use ("up", "down", "left", "right", "enter", "left shift", "1" for Alpha1...).
/// Empty for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace marbo
