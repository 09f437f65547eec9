// Published properties. Every class that is stored in form descriptions
// registers its published properties once, in declaration order, each with
// its reader, its writer and its storing rule; a class's list starts with the
// list of its base class. Form descriptions are written and read through
// these lists alone.
//
//   void RegisterMyEdit() {
//     RunOnce([] {  // rtl/RunOnce.h
//       auto P = Published<TMyEdit, TComponent>();
//       P.Add<bool>("ValueFormat", &TMyEdit::ValueFormat, &TMyEdit::SetValueFormat).Default(false);
//       P.Add<TComponent*>("FormatControl", &TMyEdit::FormatControl, &TMyEdit::SetFormatControl);
//       P.Add<TNotifyEvent>("OnChange", &TMyEdit::OnChange, &TMyEdit::SetOnChange);
//       P.AddObject("StringFormat", &TMyEdit::StringFormat);
//       RegisterClass<TMyEdit>();
//     });
//   }
//
// Readers and writers are member functions (or data members, or callables
// taking the object). The kind of a property follows from its value type:
// bool, char, integers (8 to 32 bits and int64_t), enumerations with
// registered value names, sets (a class template over an enumeration with
// registered names that has Bits() and a static FromBits(bits), bit i
// standing for value i), Extended and double,
// std::string, a pointer to a TComponent class (a reference to another
// component), std::function<...> (an event). Colours (TColor, stored by
// their registered names when they have one) are added with AddColor, nested
// persistent objects with AddObject.
//
// Storing rules, one a property (the last one given counts):
//   Default(V)     not stored when the value equals V
//   AlwaysStored() always stored
//   Stored(false)  never stored
//   StoredWhen(P)  stored when the predicate P (a const member function or a
//                  callable taking the object) is true
// Without a rule: integers, Booleans, characters, enumerations, sets and
// colours are always stored, reals are stored when not 0, texts when not
// empty, references when not nil, events when assigned to a named method of
// the root, nested objects when anything inside them is stored.
//
// Events are bound by method name to handlers that the root class (a form)
// registers with Method("BitBtn2Click", &TForm1::BitBtn2Click). A handler
// made by the reader or by BindMethod carries its method's name, which is
// what the writer stores; an event assigned any other handler is not stored.
//
// Registration and lookup are meant for the GUI thread (or start-up).
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "rtl/Types.h"

namespace korvane {

// Errors of storing and reading components.
class EFilerError : public Exception {
 public:
  using Exception::Exception;
};

// A description that cannot be read; Line is the line it names (0: none).
class EReadError : public EFilerError {
 public:
  EReadError(int ALine, const std::string& What);
  int Line;
};

// A component that cannot be described (a reference that cannot be named,
// a class that is not registered, ...).
class EWriteError : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

enum TPropKind : uint8_t {
  pkInteger,
  pkFloat,
  pkBoolean,
  pkChar,
  pkEnumeration,
  pkSet,
  pkText,
  pkColor,
  pkComponent,
  pkObject,
  pkEvent,
};

// ---------------------------------------------------------------------------
// Enumeration value names

// Gives the values 0, 1, ... of an enumeration their names (TFloatFormat's
// are built in). Registering the same names again is harmless.
void RegisterEnumNames(std::type_index Type, std::vector<std::string> Names);
template <class E>
void RegisterEnumNames(std::initializer_list<const char*> Names) {
  static_assert(std::is_enum_v<E>);
  RegisterEnumNames(typeid(E), std::vector<std::string>(Names.begin(), Names.end()));
}
// The names of an enumeration, or nullptr when none were registered.
const std::vector<std::string>* FindEnumNames(std::type_index Type);

// ---------------------------------------------------------------------------
// Colour names

struct TColorIdent {
  TColor Color;
  const char* Name;
};
// Gives colours their names for storing ("clBtnFace"); the layer that
// defines the colour constants registers them. A name already registered
// with another colour raises std::logic_error.
void RegisterColorIdents(std::initializer_list<TColorIdent> Idents);
// The registered name of a colour, or an empty text.
std::string ColorToIdent(TColor Color);
// The colour of a registered name (without regard to case).
std::optional<TColor> IdentToColor(std::string_view Ident);

// ---------------------------------------------------------------------------
// Named handlers and the methods of a root class

// A handler bound to a published method of a root object; it keeps the
// method's name so that the event can be stored.
template <class Sig>
class TNamedHandler;

template <class R, class... A>
class TNamedHandler<R(A...)> {
 public:
  TNamedHandler(std::string AName, TObject* ATarget, std::function<R(A...)> ACall)
      : FName(std::move(AName)), FTarget(ATarget), FCall(std::move(ACall)) {}
  R operator()(A... Args) const { return FCall(std::forward<A>(Args)...); }
  const std::string& Name() const { return FName; }
  TObject* Target() const { return FTarget; }

 private:
  std::string FName;
  TObject* FTarget;
  std::function<R(A...)> FCall;
};

// A method that a class publishes for events to be bound to.
class TMethodInfo {
 public:
  TMethodInfo(std::string AName, std::type_index AEventType,
              std::function<std::any(TPersistent&)> ABind)
      : FName(std::move(AName)), FEventType(AEventType), FBind(std::move(ABind)) {}
  const std::string& Name() const { return FName; }
  // typeid of the std::function type of the events it fits.
  std::type_index EventType() const { return FEventType; }
  // A handler of EventType (in a std::any) that calls the method on Root.
  std::any Bind(TPersistent& Root) const { return FBind(Root); }

 private:
  std::string FName;
  std::type_index FEventType;
  std::function<std::any(TPersistent&)> FBind;
};

// ---------------------------------------------------------------------------
// Property descriptions

class TPropInfo {
 public:
  TPropInfo(std::string AName, TPropKind AKind) : FName(std::move(AName)), FKind(AKind) {}
  virtual ~TPropInfo() = default;
  TPropInfo(const TPropInfo&) = delete;
  TPropInfo& operator=(const TPropInfo&) = delete;

  const std::string& Name() const { return FName; }
  TPropKind Kind() const { return FKind; }

  // Whether the value of this property of Instance is stored.
  virtual bool IsStored(TPersistent& Instance) const = 0;

  // Ordinal kinds (integer, Boolean, character, enumeration, set, colour):
  // the value as a number; a character is its code 0..255, an enumeration
  // value its position, a set its bits. SetOrd checks the range.
  virtual int64_t GetOrd(TPersistent& Instance) const;
  virtual void SetOrd(TPersistent& Instance, int64_t Value) const;
  int64_t MinValue() const { return FMin; }
  int64_t MaxValue() const { return FMax; }
  // Enumeration: the value names; set: the element names; else nullptr.
  const std::vector<std::string>* Names() const { return FNames; }

  // Reals. IsDouble: the value is a double, not an Extended.
  virtual Extended GetFloat(TPersistent& Instance) const;
  virtual void SetFloat(TPersistent& Instance, Extended Value) const;
  bool IsDouble() const { return FIsDouble; }

  // Texts.
  virtual std::string GetString(TPersistent& Instance) const;
  virtual void SetString(TPersistent& Instance, const std::string& Value) const;

  // References to components. SetComponent raises EConvertError for a
  // component that is not of the class the property takes.
  virtual TComponent* GetComponent(TPersistent& Instance) const;
  virtual void SetComponent(TPersistent& Instance, TComponent* Value) const;
  virtual bool AcceptsComponent(const TComponent* Value) const;
  // The class the property takes ("TComponent", "TWinControl", ...).
  const std::string& ReferenceClassName() const { return FRefClass; }

  // Nested objects: the object the property reads (owned by Instance).
  virtual TPersistent* GetObject(TPersistent& Instance) const;

  // Events. EventType is typeid of the event's std::function type.
  std::type_index EventType() const { return FEventType; }
  virtual bool EventAssigned(TPersistent& Instance) const;
  // The method name of the handler when it is a named handler bound to
  // Root, else an empty text.
  virtual std::string EventMethodName(TPersistent& Instance, const TObject* Root) const;
  // Assigns a handler of EventType (an empty std::any clears the event).
  virtual void SetEvent(TPersistent& Instance, const std::any& Handler) const;

 protected:
  [[noreturn]] void WrongKind(const char* What) const;

  std::string FName;
  TPropKind FKind;
  int64_t FMin = 0;
  int64_t FMax = 0;
  const std::vector<std::string>* FNames = nullptr;
  bool FIsDouble = false;
  std::string FRefClass;
  std::type_index FEventType = typeid(void);
};

// The published properties and methods of one class.
class TPropertyList {
 public:
  TPropertyList(std::string AClassName, std::type_index AType, const TPropertyList* AParent,
                bool (*AIsA)(const TPersistent&));
  TPropertyList(const TPropertyList&) = delete;
  TPropertyList& operator=(const TPropertyList&) = delete;

  const std::string& ClassName() const { return FClassName; }
  std::type_index Type() const { return FType; }
  const TPropertyList* Parent() const { return FParent; }
  int Depth() const { return FDepth; }
  bool IsA(const TPersistent& Instance) const { return FIsA(Instance); }

  // Every published property, those of the base classes first.
  std::span<const TPropInfo* const> Properties() const { return FAll; }
  // The property of that name (without regard to case), or nullptr.
  const TPropInfo* Find(std::string_view Name) const;
  // The published method of that name, here or in a base class, or nullptr.
  const TMethodInfo* FindMethod(std::string_view Name) const;
  // Whether the components an instance owns are written with it (true
  // unless this class or a base class said otherwise).
  bool OwnedComponentsStored() const;

  // Registration (through TPublished).
  TPropInfo& AddProperty(std::unique_ptr<TPropInfo> Prop);
  void AddMethod(std::unique_ptr<TMethodInfo> Method);
  void SetOwnedComponentsStored(bool On) { FOwnedStored = On; }
  void NoteDescendant() { FHasDescendants = true; }

 private:
  std::string FClassName;
  std::type_index FType;
  const TPropertyList* FParent;
  bool (*FIsA)(const TPersistent&);
  int FDepth;
  std::vector<std::unique_ptr<TPropInfo>> FOwn;
  std::vector<const TPropInfo*> FAll;
  std::vector<std::unique_ptr<TMethodInfo>> FMethods;
  std::optional<bool> FOwnedStored;
  bool FHasDescendants = false;
};

// The property list of Instance's class, or of its nearest registered base
// class (TPersistent's empty list at worst).
const TPropertyList& GetPropertyList(const TPersistent& Instance);
// The list registered for exactly that class, or nullptr.
const TPropertyList* FindPropertyList(std::type_index Type);
// The published property of that name of Instance, or nullptr.
const TPropInfo* FindProperty(const TPersistent& Instance, std::string_view Name);

namespace detail {

TPropertyList& DeclarePropertyList(std::string ClassName, std::type_index Type,
                                   std::type_index BaseType, bool (*IsA)(const TPersistent&));
std::string ClassNameOfReference(const std::type_info& Type);
[[noreturn]] void RaiseOutOfRange(const std::string& Prop, int64_t Value);
[[noreturn]] void RaiseWrongReference(const std::string& Prop, const TComponent* Value,
                                      const std::string& Class);
[[noreturn]] void RaiseBuilderMisuse(const std::string& Prop, const char* What);

// Set types: X<E> over an enumeration E with Bits() and a static FromBits.
template <class S>
struct SetTraits {
  static constexpr bool IsSet = false;
};
template <template <class> class X, class E>
requires std::is_enum_v<E> && requires(const X<E>& Set) {
  { Set.Bits() } -> std::unsigned_integral;
  X<E>::FromBits(Set.Bits());
}
struct SetTraits<X<E>> {
  static constexpr bool IsSet = true;
  using Element = E;
  using Bits = decltype(std::declval<const X<E>&>().Bits());
  static constexpr size_t MaxElements = sizeof(Bits) * 8;
};

template <class T>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};

template <class V>
constexpr TPropKind KindOf() {
  if constexpr (std::is_same_v<V, bool>) {
    return pkBoolean;
  } else if constexpr (std::is_same_v<V, char>) {
    return pkChar;
  } else if constexpr (std::is_enum_v<V>) {
    return pkEnumeration;
  } else if constexpr (std::is_integral_v<V>) {
    static_assert(std::is_signed_v<V> || sizeof(V) < 8,
                  "unsigned 64-bit properties are not supported");
    return pkInteger;
  } else if constexpr (std::is_same_v<V, long double> || std::is_same_v<V, double>) {
    return pkFloat;
  } else if constexpr (std::is_same_v<V, std::string>) {
    return pkText;
  } else if constexpr (SetTraits<V>::IsSet) {
    return pkSet;
  } else if constexpr (std::is_pointer_v<V> &&
                       std::is_base_of_v<TComponent, std::remove_pointer_t<V>>) {
    return pkComponent;
  } else if constexpr (IsStdFunction<V>::value) {
    return pkEvent;
  } else {
    static_assert(sizeof(V) == 0, "no property kind for this value type");
    return pkInteger;
  }
}

// The instance as a T; the lists are chosen by the dynamic class, so a
// mismatch is a programming error.
template <class T>
T& Cast(TPersistent& Instance) {
  if (auto* t = dynamic_cast<T*>(&Instance)) return *t;
  throw EInvalidCast();
}

// Readers: member functions, data members or callables taking T&.
template <class V, class T, class G>
std::function<V(T&)> MakeGetter(G Get) {
  return [Get](T& Obj) -> V { return static_cast<V>(std::invoke(Get, Obj)); };
}

// Writers: member functions, data members or callables taking (T&, V).
template <class V, class T, class S>
std::function<void(T&, V)> MakeSetter(S Set) {
  if constexpr (std::is_member_object_pointer_v<S>) {
    return [Set](T& Obj, V Value) { Obj.*Set = std::move(Value); };
  } else {
    return [Set](T& Obj, V Value) { std::invoke(Set, Obj, std::move(Value)); };
  }
}

template <class P>
TPersistent* RawObject(P* Object) {
  return Object;
}
template <class P>
TPersistent* RawObject(const std::shared_ptr<P>& Object) {
  return Object.get();
}
template <class P>
TPersistent* RawObject(const std::unique_ptr<P>& Object) {
  return Object.get();
}
template <class P>
TPersistent* RawObject(P& Object) requires std::is_base_of_v<TPersistent, P> {
  return &Object;
}

// The method name of a named handler bound to Root, else an empty text.
template <class R, class... A>
std::string NamedHandlerOf(const std::function<R(A...)>& Handler, const TObject* Root) {
  const auto* named = Handler.template target<TNamedHandler<R(A...)>>();
  if (named == nullptr || named->Target() != Root) return {};
  return named->Name();
}

enum TStoreRule : uint8_t { srImplicit, srDefault, srAlways, srNever, srPredicate };

template <class T, class V>
class TTypedProp final : public TPropInfo {
 public:
  TTypedProp(std::string AName, TPropKind AKind, std::function<V(T&)> AGet,
             std::function<void(T&, V)> ASet)
      : TPropInfo(std::move(AName), AKind), FGet(std::move(AGet)), FSet(std::move(ASet)) {
    if constexpr (std::is_same_v<V, bool>) {
      FMin = 0;
      FMax = 1;
    } else if constexpr (std::is_same_v<V, char>) {
      FMin = 0;
      FMax = 255;
    } else if constexpr (std::is_enum_v<V>) {
      FNames = FindEnumNames(typeid(V));
      if (FNames == nullptr) RaiseBuilderMisuse(FName, "its enumeration has no registered names");
      FMin = 0;
      FMax = static_cast<int64_t>(FNames->size()) - 1;
    } else if constexpr (SetTraits<V>::IsSet) {
      FNames = FindEnumNames(typeid(typename SetTraits<V>::Element));
      if (FNames == nullptr) RaiseBuilderMisuse(FName, "its set elements have no registered names");
      if (FNames->size() > SetTraits<V>::MaxElements) {
        RaiseBuilderMisuse(FName, "its set type has fewer bits than its enumeration has values");
      }
      FMin = 0;
      FMax = std::numeric_limits<int64_t>::max();
    } else if constexpr (std::is_integral_v<V>) {
      FMin = static_cast<int64_t>(std::numeric_limits<V>::min());
      FMax = static_cast<int64_t>(std::numeric_limits<V>::max());
    } else if constexpr (std::is_floating_point_v<V>) {
      FIsDouble = std::is_same_v<V, double>;
    } else if constexpr (std::is_pointer_v<V>) {
      FRefClass = ClassNameOfReference(typeid(std::remove_pointer_t<V>));
      if constexpr (requires { std::remove_pointer_t<V>::StaticClassName(); }) {
        FRefClass = std::remove_pointer_t<V>::StaticClassName();
      }
    } else if constexpr (IsStdFunction<V>::value) {
      FEventType = typeid(V);
    }
  }

  bool IsStored(TPersistent& Instance) const override {
    T& obj = Cast<T>(Instance);
    switch (FRule) {
      case srAlways: return true;
      case srNever: return false;
      case srPredicate: return FPredicate(obj);
      case srDefault:
        if constexpr (std::equality_comparable<V>) {
          return !(FGet(obj) == *FDefault);
        } else {
          return true;
        }
      case srImplicit: break;
    }
    if constexpr (std::is_floating_point_v<V>) {
      return FGet(obj) != 0;
    } else if constexpr (std::is_same_v<V, std::string>) {
      return !FGet(obj).empty();
    } else if constexpr (std::is_pointer_v<V>) {
      return FGet(obj) != nullptr;
    } else if constexpr (IsStdFunction<V>::value) {
      return static_cast<bool>(FGet(obj));
    } else {
      return true;
    }
  }

  int64_t GetOrd(TPersistent& Instance) const override {
    if constexpr (std::is_same_v<V, char>) {
      return static_cast<unsigned char>(FGet(Cast<T>(Instance)));
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
      return static_cast<int64_t>(FGet(Cast<T>(Instance)));
    } else if constexpr (SetTraits<V>::IsSet) {
      return static_cast<int64_t>(FGet(Cast<T>(Instance)).Bits());
    } else {
      WrongKind("an ordinal value");
    }
  }

  void SetOrd(TPersistent& Instance, int64_t Value) const override {
    if constexpr (SetTraits<V>::IsSet) {
      if (FNames->size() < 64 && (static_cast<uint64_t>(Value) >> FNames->size()) != 0) {
        RaiseOutOfRange(FName, Value);
      }
      using Bits = typename SetTraits<V>::Bits;
      FSet(Cast<T>(Instance), V::FromBits(static_cast<Bits>(Value)));
    } else if constexpr (std::is_same_v<V, char>) {
      if (Value < 0 || Value > 255) RaiseOutOfRange(FName, Value);
      FSet(Cast<T>(Instance), static_cast<char>(static_cast<unsigned char>(Value)));
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
      if (Value < FMin || Value > FMax) RaiseOutOfRange(FName, Value);
      FSet(Cast<T>(Instance), static_cast<V>(Value));
    } else {
      (void)Value;
      WrongKind("an ordinal value");
    }
  }

  Extended GetFloat(TPersistent& Instance) const override {
    if constexpr (std::is_floating_point_v<V>) {
      return FGet(Cast<T>(Instance));
    } else {
      WrongKind("a real value");
    }
  }
  void SetFloat(TPersistent& Instance, Extended Value) const override {
    if constexpr (std::is_floating_point_v<V>) {
      FSet(Cast<T>(Instance), static_cast<V>(Value));
    } else {
      (void)Value;
      WrongKind("a real value");
    }
  }

  std::string GetString(TPersistent& Instance) const override {
    if constexpr (std::is_same_v<V, std::string>) {
      return FGet(Cast<T>(Instance));
    } else {
      WrongKind("a text");
    }
  }
  void SetString(TPersistent& Instance, const std::string& Value) const override {
    if constexpr (std::is_same_v<V, std::string>) {
      FSet(Cast<T>(Instance), Value);
    } else {
      (void)Value;
      WrongKind("a text");
    }
  }

  TComponent* GetComponent(TPersistent& Instance) const override {
    if constexpr (std::is_pointer_v<V>) {
      return FGet(Cast<T>(Instance));
    } else {
      WrongKind("a component reference");
    }
  }
  bool AcceptsComponent(const TComponent* Value) const override {
    if constexpr (std::is_pointer_v<V>) {
      return Value == nullptr || dynamic_cast<const std::remove_pointer_t<V>*>(Value) != nullptr;
    } else {
      return false;
    }
  }
  void SetComponent(TPersistent& Instance, TComponent* Value) const override {
    if constexpr (std::is_pointer_v<V>) {
      V typed = Value == nullptr ? nullptr : dynamic_cast<V>(Value);
      if (Value != nullptr && typed == nullptr) RaiseWrongReference(FName, Value, FRefClass);
      FSet(Cast<T>(Instance), typed);
    } else {
      (void)Value;
      WrongKind("a component reference");
    }
  }

  bool EventAssigned(TPersistent& Instance) const override {
    if constexpr (IsStdFunction<V>::value) {
      return static_cast<bool>(FGet(Cast<T>(Instance)));
    } else {
      WrongKind("an event");
    }
  }
  std::string EventMethodName(TPersistent& Instance, const TObject* Root) const override {
    if constexpr (IsStdFunction<V>::value) {
      return NamedHandlerOf(FGet(Cast<T>(Instance)), Root);
    } else {
      (void)Root;
      WrongKind("an event");
    }
  }
  void SetEvent(TPersistent& Instance, const std::any& Handler) const override {
    if constexpr (IsStdFunction<V>::value) {
      if (!Handler.has_value()) {
        FSet(Cast<T>(Instance), V());
        return;
      }
      const V* h = std::any_cast<V>(&Handler);
      if (h == nullptr) RaiseBuilderMisuse(FName, "was given a handler of another signature");
      FSet(Cast<T>(Instance), *h);
    } else {
      (void)Handler;
      WrongKind("an event");
    }
  }

  // Storing rules, set through TPropertyBuilder.
  void SetDefault(V Value) {
    FDefault = std::move(Value);
    FRule = srDefault;
  }
  void SetRule(TStoreRule Rule) { FRule = Rule; }
  void SetPredicate(std::function<bool(T&)> Predicate) {
    FPredicate = std::move(Predicate);
    FRule = srPredicate;
  }
  void SetRange(int64_t Min, int64_t Max) {
    FMin = Min;
    FMax = Max;
  }

 private:
  std::function<V(T&)> FGet;
  std::function<void(T&, V)> FSet;
  TStoreRule FRule = srImplicit;
  std::optional<V> FDefault;
  std::function<bool(T&)> FPredicate;
};

template <class T>
class TTypedObjectProp final : public TPropInfo {
 public:
  TTypedObjectProp(std::string AName, std::function<TPersistent*(T&)> AGet)
      : TPropInfo(std::move(AName), pkObject), FGet(std::move(AGet)) {}
  bool IsStored(TPersistent& Instance) const override {
    if (FRule == srNever) return false;
    if (FRule == srPredicate) return FPredicate(Cast<T>(Instance));
    return true;
  }
  TPersistent* GetObject(TPersistent& Instance) const override { return FGet(Cast<T>(Instance)); }
  void SetRule(TStoreRule Rule) { FRule = Rule; }
  void SetPredicate(std::function<bool(T&)> Predicate) {
    FPredicate = std::move(Predicate);
    FRule = srPredicate;
  }

 private:
  std::function<TPersistent*(T&)> FGet;
  TStoreRule FRule = srImplicit;
  std::function<bool(T&)> FPredicate;
};

template <class T, class P>
std::function<bool(T&)> MakePredicate(P Predicate) {
  return [Predicate](T& Obj) -> bool { return std::invoke(Predicate, Obj); };
}

template <class M>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Class = C;
  using Event = std::function<R(A...)>;
  using Handler = TNamedHandler<R(A...)>;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

}  // namespace detail

// The storing rule and range of one property, right after Add.
template <class T, class V>
class TPropertyBuilder {
 public:
  explicit TPropertyBuilder(detail::TTypedProp<T, V>& AProp) : FProp(&AProp) {}
  // Not stored when the value equals Value.
  TPropertyBuilder& Default(V Value) requires std::equality_comparable<V> {
    FProp->SetDefault(std::move(Value));
    return *this;
  }
  TPropertyBuilder& AlwaysStored() {
    FProp->SetRule(detail::srAlways);
    return *this;
  }
  TPropertyBuilder& Stored(bool On) {
    FProp->SetRule(On ? detail::srAlways : detail::srNever);
    return *this;
  }
  // Stored when Predicate (a member function or a callable on T&) is true.
  template <class P>
  TPropertyBuilder& StoredWhen(P Predicate) {
    FProp->SetPredicate(detail::MakePredicate<T>(Predicate));
    return *this;
  }
  // The values an integer property takes; others are refused on reading.
  TPropertyBuilder& Range(int64_t Min, int64_t Max) requires(std::is_integral_v<V> &&
                                                             !std::is_same_v<V, bool> &&
                                                             !std::is_same_v<V, char>) {
    FProp->SetRange(Min, Max);
    return *this;
  }

 private:
  detail::TTypedProp<T, V>* FProp;
};

template <class T>
class TObjectPropertyBuilder {
 public:
  explicit TObjectPropertyBuilder(detail::TTypedObjectProp<T>& AProp) : FProp(&AProp) {}
  TObjectPropertyBuilder& Stored(bool On) {
    FProp->SetRule(On ? detail::srImplicit : detail::srNever);
    return *this;
  }
  template <class P>
  TObjectPropertyBuilder& StoredWhen(P Predicate) {
    FProp->SetPredicate(detail::MakePredicate<T>(Predicate));
    return *this;
  }

 private:
  detail::TTypedObjectProp<T>* FProp;
};

// Registration of the published properties and methods of class T.
template <class T>
class TPublished {
 public:
  explicit TPublished(TPropertyList& AList) : FList(&AList) {}

  template <class V, class G, class S>
  TPropertyBuilder<T, V> Add(std::string Name, G Get, S Set) {
    return AddAs<V>(std::move(Name), detail::KindOf<V>(), Get, Set);
  }

  // A colour (TColor), stored by its name when it has one.
  template <class G, class S>
  TPropertyBuilder<T, TColor> AddColor(std::string Name, G Get, S Set) {
    return AddAs<TColor>(std::move(Name), pkColor, Get, Set);
  }

  // A nested persistent object that the instance owns (Font, StringFormat):
  // stored as a block of its own published properties and read into the
  // object that Get returns (a pointer, a smart pointer or a reference).
  template <class G>
  TObjectPropertyBuilder<T> AddObject(std::string Name, G Get) {
    auto get = [Get](T& Obj) -> TPersistent* { return detail::RawObject(std::invoke(Get, Obj)); };
    auto prop = std::make_unique<detail::TTypedObjectProp<T>>(std::move(Name), get);
    auto& ref = *prop;
    FList->AddProperty(std::move(prop));
    return TObjectPropertyBuilder<T>(ref);
  }

  // A method that events can be bound to by name: void (T::*)(Args...).
  template <class M>
  TPublished& Method(std::string Name, M Method) {
    using Traits = detail::MethodTraits<M>;
    using C = typename Traits::Class;
    using Event = typename Traits::Event;
    using Handler = typename Traits::Handler;
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    std::string name = Name;
    auto bind = [Method, name](TPersistent& Root) -> std::any {
      C& target = detail::Cast<C>(Root);
      C* p = &target;
      return Event(Handler(name, &target, [p, Method](auto&&... Args) {
        return (p->*Method)(std::forward<decltype(Args)>(Args)...);
      }));
    };
    FList->AddMethod(std::make_unique<TMethodInfo>(std::move(Name), typeid(Event), bind));
    return *this;
  }

  // Whether the components an instance owns are written with it (a panel
  // that makes its own parts says false).
  TPublished& OwnedComponentsStored(bool On) {
    FList->SetOwnedComponentsStored(On);
    return *this;
  }

  const TPropertyList& List() const { return *FList; }

 private:
  template <class V, class G, class S>
  TPropertyBuilder<T, V> AddAs(std::string Name, TPropKind Kind, G Get, S Set) {
    auto prop = std::make_unique<detail::TTypedProp<T, V>>(
        std::move(Name), Kind, detail::MakeGetter<V, T>(Get), detail::MakeSetter<V, T>(Set));
    auto& ref = *prop;
    FList->AddProperty(std::move(prop));
    return TPropertyBuilder<T, V>(ref);
  }

  TPropertyList* FList;
};

// The registration handle of class T, whose base class Base must have been
// registered before (TPersistent and TComponent are). T needs KORVANE_CLASS.
template <class T, class Base>
TPublished<T> Published() {
  static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
  static_assert(std::is_base_of_v<TPersistent, Base>);
  auto isA = [](const TPersistent& Instance) {
    return dynamic_cast<const T*>(&Instance) != nullptr;
  };
  return TPublished<T>(
      detail::DeclarePropertyList(T::StaticClassName(), typeid(T), typeid(Base), isA));
}

// A handler of event type E bound to Root's published method Name, which
// the writer stores by name; EFilerError when Root has no such method or it
// does not fit E.
template <class E>
E BindMethod(TPersistent& Root, std::string_view Name) {
  const TMethodInfo* method = GetPropertyList(Root).FindMethod(Name);
  if (method == nullptr) {
    throw EFilerError(
        FormatMsg("Method %s not found in %s", {std::string(Name), Root.ClassName()}));
  }
  if (method->EventType() != typeid(E)) {
    throw EFilerError(FormatMsg("Method %s does not fit this event", {method->Name()}));
  }
  return std::any_cast<E>(method->Bind(Root));
}

// The method name a handler was bound to, or an empty text.
template <class R, class... A>
std::string HandlerMethodName(const std::function<R(A...)>& Handler) {
  const auto* named = Handler.template target<TNamedHandler<R(A...)>>();
  return named != nullptr ? named->Name() : std::string();
}

}  // namespace korvane
