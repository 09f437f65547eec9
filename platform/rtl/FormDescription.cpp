/*
 * Turns a component tree into indented text and sets up components from such text again. Writing
 * walks each component's property list, then its owned components, and appends lines to one
 * string. Reading has two stages: TParser builds a complete TNode tree and reports malformed text,
 * and only then does TReader touch components. TReader sets plain values as it meets them but
 * queues component references and event handlers, which it resolves once the whole tree exists.
 * After that it calls Loaded on the components in the order they were met. A failure at any point
 * of the reading stage runs Cleanup before the error goes on to the caller.
 */
#include "rtl/FormDescription.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "rtl/ClassRegistry.h"
#include "rtl/DescriptionText.h"
#include "rtl/IntText.h"
#include "rtl/TextCase.h"

namespace korvane {

namespace {

// The carriage return is stripped only at the end, so lines ending in CR LF parse like lines
// ending in LF. The result is a view into S and is valid only as long as the text behind it.
std::string_view Trim(std::string_view S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t' || S.back() == '\r'))
    S.remove_suffix(1);
  return S;
}

// The index of Name in Names (without regard to case), or -1.
int64_t IndexOfName(const std::vector<std::string>& Names, std::string_view Name) {
  // The first match wins, so of two names that differ only in case the later one is never found.
  for (size_t i = 0; i < Names.size(); ++i) {
    if (SameText(Names[i], Name)) return static_cast<int64_t>(i);
  }
  return -1;
}

// Completes the "expected ..." part of BadValue's message.
const char* KindText(TPropKind Kind) {
  switch (Kind) {
    case pkInteger: return "an integer";
    case pkFloat: return "a real number";
    case pkBoolean: return "true or false";
    case pkChar: return "a quoted character";
    case pkEnumeration: return "a value name";
    case pkSet: return "a set [...]";
    case pkText: return "a quoted text";
    case pkColor: return "a colour";
    case pkComponent: return "a component name";
    case pkObject: return "a block";
    case pkEvent: return "a method name";
  }
  return "a value";
}

// ===========================================================================
// Writing

class TWriter {
 public:
  explicit TWriter(TComponent& ARoot) : FRoot(ARoot) {}

  // Moves the text out of FOut, so a writer is good for one call.
  std::string Write() {
    FOut += DescriptionHeader;
    FOut += '\n';
    WriteComponent(FRoot, 0, true);
    return std::move(FOut);
  }

 private:
  static void Indent(std::string& Out, int Level) {
    Out.append(static_cast<size_t>(Level) * 2, ' ');
  }

  // The root is exempt from the registration check because ReadDescription fills a root that
  // exists already; the components below it may have to be made by their factory when read.
  void WriteComponent(TComponent& C, int Level, bool IsRoot) {
    const std::string className = C.ClassName();
    if (!IsRoot && FindClassFactory(className) == nullptr) {
      throw EWriteError("Class " + className + " of " + Describe(C) +
                        " is not registered, so it could not be read back");
    }
    // An empty name is allowed and simply left out. Any other name must be an identifier, because
    // ParseLine accepts nothing else between the class name and the "{".
    if (!C.Name().empty() && !desc::IsIdent(C.Name())) {
      throw EWriteError("The component name '" + C.Name() + "' is not an identifier");
    }
    Indent(FOut, Level);
    FOut += className;
    if (!C.Name().empty()) {
      FOut += ' ';
      FOut += C.Name();
    }
    FOut += " {\n";
    WriteProperties(C, Level + 1, FOut);
    if (GetPropertyList(C).OwnedComponentsStored()) {
      for (int i = 0; i < C.ComponentCount(); ++i)
        WriteComponent(*C.Components(i), Level + 1, false);
    }
    Indent(FOut, Level);
    FOut += "}\n";
  }

  // Appends to Out rather than to FOut, so that the lines of a nested object can be collected
  // aside before it is known whether there are any.
  void WriteProperties(TPersistent& Obj, int Level, std::string& Out) {
    const TPropertyList& list = GetPropertyList(Obj);
    for (const TPropInfo* p : list.Properties()) {
      if (!p->IsStored(Obj)) continue;
      if (p->Kind() == pkObject) {
        TPersistent* nested = p->GetObject(Obj);
        if (nested == nullptr) continue;
        std::string inner;
        WriteProperties(*nested, Level + 1, inner);
        // An object whose own properties are all at rest gets no block, and this carries upwards:
        // an outer object holding only such objects is left out too.
        if (inner.empty()) continue;
        Indent(Out, Level);
        Out += p->Name();
        Out += " = {\n";
        Out += inner;
        Indent(Out, Level);
        Out += "}\n";
        continue;
      }
      std::string value;
      if (!ValueText(Obj, *p, value)) continue;
      Indent(Out, Level);
      Out += p->Name();
      Out += " = ";
      Out += value;
      Out += '\n';
    }
  }

  // The text of a stored value; false when there is nothing to store (an
  // event whose handler is not a named method of the root).
  bool ValueText(TPersistent& Obj, const TPropInfo& P, std::string& Out) {
    // TReader::ApplyValue parses these forms kind by kind, so a change to one side needs the
    // matching change on the other.
    switch (P.Kind()) {
      case pkInteger: Out = IntToStr(P.GetOrd(Obj)); return true;
      case pkBoolean: Out = P.GetOrd(Obj) != 0 ? "true" : "false"; return true;
      case pkChar:
        Out = desc::Quote(std::string(1, static_cast<char>(P.GetOrd(Obj))), '\'');
        return true;
      case pkEnumeration: {
        const int64_t v = P.GetOrd(Obj);
        // An ordinal without a name has no text form, so the write stops here instead of leaving a
        // line that cannot be read.
        if (v < 0 || v >= static_cast<int64_t>(P.Names()->size())) {
          throw EWriteError("Property " + P.Name() + " holds the unnamed value " + IntToStr(v));
        }
        Out = (*P.Names())[static_cast<size_t>(v)];
        return true;
      }
      case pkSet: {
        const auto bits = static_cast<uint64_t>(P.GetOrd(Obj));
        const auto& names = *P.Names();
        Out = "[";
        // Bit i stands for names[i]: the value 5 (bits 0 and 2) with the names A, B, C gives "[A,
        // C]". The loop covers all 64 bits, not just the named ones, so that a set bit beyond the
        // names is noticed and refused.
        for (size_t i = 0; i < 64; ++i) {
          if ((bits >> i & 1) == 0) continue;
          if (i >= names.size()) {
            throw EWriteError("Property " + P.Name() + " holds the unnamed element " +
                              IntToStr(static_cast<int64_t>(i)));
          }
          // Out already holds the "[", so a length above 1 means an element stands before this
          // one.
          if (Out.size() > 1) Out += ", ";
          Out += names[i];
        }
        Out += ']';
        return true;
      }
      case pkColor: {
        const auto color = static_cast<TColor>(P.GetOrd(Obj));
        Out = ColorToIdent(color);
        // A colour without a name is written as its 32-bit pattern; the cast to unsigned keeps a
        // negative colour's bits as they are, and the reader casts them back.
        if (Out.empty()) Out = desc::Hex32(static_cast<uint32_t>(color));
        return true;
      }
      case pkFloat: Out = desc::FloatText(P.GetFloat(Obj), P.IsDouble()); return true;
      case pkText: Out = desc::Quote(P.GetString(Obj), '"'); return true;
      case pkComponent: {
        TComponent* c = P.GetComponent(Obj);
        // IsStored has already asked for this property to be written, so an empty reference is
        // spelled out as "nil", which clears the property on reading.
        if (c == nullptr) {
          Out = "nil";
          return true;
        }
        Out = ReferencePath(*c, P);
        return true;
      }
      case pkEvent:
        Out = P.EventMethodName(Obj, &FRoot);
        // An empty method name has two meanings: a handler is assigned but is no method of the
        // root, and the line is dropped, or no handler is assigned, and "nil" is written.
        if (Out.empty()) {
          if (P.EventAssigned(Obj)) return false;  // a handler that is not a method of the root
          Out = "nil";
        }
        return true;
      case pkObject: break;
    }
    return false;
  }

  // The names from below the root down to C, joined by "."; the root's own
  // name for the root.
  std::string ReferencePath(TComponent& C, const TPropInfo& P) {
    // Climbs the owners from C and then reads the chain backwards. With a root owning Panel1,
    // which owns Edit1, the chain is Edit1, Panel1 and the path "Panel1.Edit1".
    std::vector<const TComponent*> chain;
    const TComponent* c = &C;
    while (c != nullptr && c != &FRoot) {
      chain.push_back(c);
      c = c->Owner();
    }
    // The owners ran out before the root was met, so C lies outside the tree and no path from the
    // root leads to it.
    if (c == nullptr) {
      throw EWriteError("Property " + P.Name() + " refers to " + Describe(C) +
                        ", which is not part of " + Describe(FRoot));
    }
    if (chain.empty()) chain.push_back(&FRoot);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      // Checked for each step, not only for C, since ResolvePath looks up every owner on the way
      // by its name.
      if (!desc::IsIdent((*it)->Name())) {
        throw EWriteError("Property " + P.Name() + " refers to " + Describe(C) +
                          ", which cannot be named");
      }
      if (!path.empty()) path += '.';
      path += (*it)->Name();
    }
    return path;
  }

  static std::string Describe(const TComponent& C) {
    return C.Name().empty() ? "an unnamed " + C.ClassName() : C.Name();
  }

  TComponent& FRoot;
  std::string FOut;
};

// ===========================================================================
// Parsing: the text becomes a tree of blocks and lines before anything is
// created, so that a malformed text creates nothing at all.

struct TNode {
  // ntProperty is "Name = value", ntObject a property's block "Name = {", ntComponent a block
  // "Class Name {".
  enum TType { ntProperty, ntObject, ntComponent };
  TType Type = ntProperty;
  // Counted from 1 and kept so that errors found after parsing, while values are applied, can
  // still name their line.
  int Line = 0;
  std::string Ident;  // property name, or class name of a component
  std::string Name;  // component name
  std::string Value;  // property value text
  std::vector<TNode> Children;

  // The destructor declared below would suppress the implicit moves, so they are asked for here;
  // copying is thereby deleted. Being noexcept, the move lets a growing vector move its nodes.
  TNode() = default;
  TNode(TNode&&) noexcept = default;
  TNode& operator=(TNode&&) noexcept = default;
  // Takes the tree apart level by level, so that no depth of nesting can
  // exhaust the stack.
  ~TNode() {
    std::vector<TNode> pending = std::move(Children);
    while (!pending.empty()) {
      TNode last = std::move(pending.back());
      pending.pop_back();
      // Each child leaves its parent before the parent dies, so the nested destructor calls find
      // no children and do not recurse.
      for (TNode& child : last.Children) pending.push_back(std::move(child));
      last.Children.clear();
    }
  }

  // How an open block is named in messages.
  std::string BlockText() const {
    return Type == ntObject ? "property " + Ident : Ident + (Name.empty() ? "" : " " + Name);
  }
};

// Works line by line with a stack of open blocks. Only the braces decide the structure;
// indentation merely helps to choose which block an error message names.
class TParser {
  struct TOpen {
    // Points into the tree under construction. It stays valid because only the innermost open
    // block gains children: the vector that holds an open node cannot grow until that node has
    // been closed.
    TNode* Node;
    // The number of leading blank characters; a tab counts as one.
    size_t Indent;
  };

 public:
  explicit TParser(std::string_view AText) : FText(AText) {}

  TNode Parse() {
    bool header = false;
    bool haveRoot = false;
    TNode root;
    std::vector<TOpen> stack;
    // The first block whose "}" is not indented like its opening line: the
    // likely one to lack its own "}" when the text ends with a block open.
    // Kept as its line and text: the node itself may move when siblings
    // are added after it.
    std::optional<std::pair<int, std::string>> suspect;
    int line = 0;
    size_t pos = 0;
    while (pos < FText.size()) {
      size_t eol = FText.find('\n', pos);
      // The last line may lack its line break; pos then ends up beyond the text and the loop
      // stops.
      if (eol == std::string_view::npos) eol = FText.size();
      const std::string_view raw = FText.substr(pos, eol - pos);
      pos = eol + 1;
      ++line;
      const std::string_view s = Trim(raw);
      // Blank and "#" lines are skipped even ahead of the header, but they have been counted, so
      // reported line numbers match the text.
      if (s.empty() || s[0] == '#') continue;
      const size_t indent = raw.find_first_not_of(" \t");
      if (!header) {
        CheckHeader(s, line);
        header = true;
        continue;
      }
      if (s == "}") {
        if (stack.empty()) throw EReadError(line, "'}' without an open block");
        // Only the first mismatch is kept. If P at indent 2 inside F at indent 0 lacks its "}",
        // F's "}" at indent 0 closes P instead; F is then left open, but the message names P,
        // where the error is.
        if (stack.back().Indent != indent && !suspect) {
          suspect.emplace(stack.back().Node->Line, stack.back().Node->BlockText());
        }
        stack.pop_back();
        continue;
      }
      TNode node = ParseLine(s, line);
      if (stack.empty()) {
        if (haveRoot) throw EReadError(line, "Text after the end of the root component");
        if (node.Type != TNode::ntComponent) {
          throw EReadError(line, "A property outside of a component block");
        }
        root = std::move(node);
        haveRoot = true;
        // The address is taken after the move into root, which stays in place for the rest of the
        // parse.
        stack.push_back({&root, indent});
        continue;
      }
      TNode* parent = stack.back().Node;
      // TReader::ReadObject hands every child of such a block to ReadProperty, so a component must
      // not get that far.
      if (parent->Type == TNode::ntObject && node.Type == TNode::ntComponent) {
        throw EReadError(line, "A component cannot stand in the property block " + parent->Ident);
      }
      const bool opens = node.Type != TNode::ntProperty;
      // The stack includes the root, so at most DescriptionNestingLimit blocks are open at once.
      // This also bounds the recursion of ReadBody, ReadChild and ReadObject over the tree.
      if (opens && stack.size() >= static_cast<size_t>(DescriptionNestingLimit)) {
        throw EReadError(line, "Blocks are nested deeper than " +
                                   std::to_string(DescriptionNestingLimit) + " levels");
      }
      parent->Children.push_back(std::move(node));
      // Refers to the stored node, not to the local one that was just moved from.
      if (opens) stack.push_back({&parent->Children.back(), indent});
    }
    if (!header) throw EReadError(0, "Not a component description: the text is empty");
    if (!haveRoot) throw EReadError(line, "The description holds no component");
    if (!stack.empty()) {
      // Every "}" matched its opening indentation, so the innermost block still open is named.
      if (!suspect) suspect.emplace(stack.back().Node->Line, stack.back().Node->BlockText());
      throw EReadError(suspect->first, "The block of " + suspect->second + " is not closed");
    }
    return root;
  }

 private:
  // The match must be exact; a line that only shares the format prefix is reported as another
  // version rather than as foreign text.
  static void CheckHeader(std::string_view S, int Line) {
    if (S == DescriptionHeader) return;
    constexpr std::string_view kFormat = "korvane form ";
    if (S.substr(0, kFormat.size()) == kFormat) {
      throw EReadError(Line,
                       "Unsupported description version " + std::string(S.substr(kFormat.size())));
    }
    throw EReadError(Line, "Not a component description: the first line must be '" +
                               std::string(DescriptionHeader) + "'");
  }

  // Returns the index just past the run of letters, digits and underscores. A digit may also come
  // first here, so callers test the word with IsIdent. The cast is needed because isalnum is
  // undefined for negative char values.
  static size_t IdentEnd(std::string_view S, size_t From) {
    size_t i = From;
    while (i < S.size() && (std::isalnum(static_cast<unsigned char>(S[i])) || S[i] == '_')) ++i;
    return i;
  }

  static size_t SkipBlanks(std::string_view S, size_t From) {
    while (From < S.size() && (S[From] == ' ' || S[From] == '\t')) ++From;
    return From;
  }

  // What follows the first word decides: "Left = 8" is a property with the value "8", "Font = {"
  // an object block, "TButton Ok {" a component, and "TButton {" an unnamed one.
  static TNode ParseLine(std::string_view S, int Line) {
    TNode node;
    node.Line = Line;
    const size_t e1 = IdentEnd(S, 0);
    const std::string_view first = S.substr(0, e1);
    if (!desc::IsIdent(first)) {
      throw EReadError(Line, "Unexpected text '" + std::string(S) + "'");
    }
    node.Ident = std::string(first);
    size_t i = SkipBlanks(S, e1);
    if (i < S.size() && S[i] == '=') {
      const std::string_view value = Trim(S.substr(i + 1));
      if (value.empty()) throw EReadError(Line, "Property " + node.Ident + " has no value");
      // Only a lone "{" opens a block. Any other value is kept as raw text, because its form
      // depends on the property's kind, which is not known until ApplyValue.
      if (value == "{") {
        node.Type = TNode::ntObject;
      } else {
        node.Type = TNode::ntProperty;
        node.Value = std::string(value);
      }
      return node;
    }
    node.Type = TNode::ntComponent;
    bool wellFormed = true;
    if (i < S.size() && S[i] != '{') {
      const size_t e2 = IdentEnd(S, i);
      const std::string_view name = S.substr(i, e2 - i);
      wellFormed = desc::IsIdent(name);
      node.Name = std::string(name);
      i = SkipBlanks(S, e2);
    }
    // Nothing but blanks may follow the "{", so a block cannot be opened and closed on one line.
    if (!wellFormed || i >= S.size() || S[i] != '{' || SkipBlanks(S, i + 1) != S.size()) {
      throw EReadError(
          Line, "Expected 'Property = value' or 'Class Name {', found '" + std::string(S) + "'");
    }
    return node;
  }

  std::string_view FText;
};

// ===========================================================================
// Reading

class TReader {
 public:
  explicit TReader(TComponent& ARoot, bool ARootCreated) : FRoot(ARoot) {
    // A root made for this read goes in first, so Cleanup, working backwards, destroys it last.
    if (ARootCreated) FCreated.push_back(&ARoot);
  }

  void Read(const TNode& RootNode) {
    try {
      // Compared inside the try block, so that a mismatch also runs Cleanup.
      if (!SameText(RootNode.Ident, FRoot.ClassName())) {
        throw EReadError(RootNode.Line, "The description is of a " + RootNode.Ident +
                                            ", not of a " + FRoot.ClassName());
      }
      StartLoading(FRoot);
      if (!RootNode.Name.empty()) {
        Guarded(RootNode.Line, "naming " + RootNode.Name, [&] { FRoot.SetName(RootNode.Name); });
      }
      ReadBody(FRoot, RootNode, RootNode.Name.empty() ? FRoot.ClassName() : RootNode.Name);
      ResolveFixups();
      // Owners come before the components they own, and all references are set by now. Loaded runs
      // while the component still counts as loading. FLoadedUpTo moves on only after both calls,
      // so if Loaded throws, Cleanup still ends the loading state of that component.
      for (size_t i = 0; i < FLoading.size(); ++i) {
        TComponent* c = FLoading[i];
        c->Loaded();
        c->SetLoading(false);
        FLoadedUpTo = i + 1;
      }
    } catch (...) {
      Cleanup();
      throw;
    }
  }

 private:
  // A component reference or event held back until the tree is complete, since a line may name a
  // component described further down. Path serves only the messages.
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Value;
    std::string Path;
    int Line;
  };

  void StartLoading(TComponent& C) {
    C.SetLoading(true);
    FLoading.push_back(&C);
  }

  // Runs F, turning an error of the component's own code into a read error
  // on Line.
  template <class F>
  void Guarded(int Line, const std::string& What, F&& Fn) {
    try {
      // A read error from within passes unchanged and keeps its own, more exact line. An exception
      // not derived from std::exception is not converted, but Read still cleans up after it.
      Fn();
    } catch (const EReadError&) {
      throw;
    } catch (const std::exception& e) {
      throw EReadError(Line, "Error " + What + ": " + e.what());
    }
  }

  void ReadBody(TComponent& C, const TNode& Node, const std::string& Path) {
    const TPropertyList& list = GetPropertyList(C);
    for (const TNode& child : Node.Children) {
      if (child.Type == TNode::ntComponent) {
        ReadChild(C, child, Path);
      } else {
        ReadProperty(C, list, child, Path);
      }
    }
  }

  void ReadChild(TComponent& Owner, const TNode& Node, const std::string& OwnerPath) {
    // A component the owner already has under this name, for example one made by its constructor,
    // is filled in rather than created.
    TComponent* child = Node.Name.empty() ? nullptr : Owner.FindComponent(Node.Name);
    if (child != nullptr) {
      // Presence in FLoading means that this same text has described the component before.
      if (std::find(FLoading.begin(), FLoading.end(), child) != FLoading.end()) {
        throw EReadError(Node.Line, "Component " + Node.Name + " is described twice");
      }
      if (!SameText(child->ClassName(), Node.Ident)) {
        throw EReadError(Node.Line, "Component " + Node.Name + " already exists and is a " +
                                        child->ClassName() + ", not a " + Node.Ident);
      }
    } else {
      const TComponentFactory factory = FindClassFactory(Node.Ident);
      if (factory == nullptr) throw EReadError(Node.Line, "Class " + Node.Ident + " not found");
      Guarded(Node.Line, "creating " + Node.Ident, [&] { child = factory(&Owner); });
      if (child == nullptr) throw EReadError(Node.Line, "Class " + Node.Ident + " made nothing");
      // Recorded before it is named, so that a failing SetName still leaves it to Cleanup.
      FCreated.push_back(child);
      if (!Node.Name.empty()) {
        Guarded(Node.Line, "naming " + Node.Name, [&] { child->SetName(Node.Name); });
      }
    }
    StartLoading(*child);
    const std::string path =
        (OwnerPath.empty() ? "" : OwnerPath + ".") + (Node.Name.empty() ? Node.Ident : Node.Name);
    ReadBody(*child, Node, path);
  }

  void ReadObject(TPersistent& Obj, const TNode& Node, const std::string& Path) {
    const TPropertyList& list = GetPropertyList(Obj);
    for (const TNode& child : Node.Children) ReadProperty(Obj, list, child, Path);
  }

  void ReadProperty(TPersistent& Obj, const TPropertyList& List, const TNode& Node,
                    const std::string& OwnerPath) {
    const TPropInfo* p = List.Find(Node.Ident);
    if (p == nullptr) {
      throw EReadError(Node.Line,
                       "Property " + Node.Ident + " does not exist in " + List.ClassName());
    }
    const std::string path = OwnerPath + "." + p->Name();
    if (p->Kind() == pkObject) {
      if (Node.Type != TNode::ntObject) {
        throw EReadError(Node.Line, "Property " + path +
                                        " is an object: its properties stand in a block '" +
                                        p->Name() + " = {'");
      }
      TPersistent* nested = nullptr;
      // The nested object must exist already; it is fetched and filled, never created. The getter
      // may run the component's own code, hence the guard.
      Guarded(Node.Line, "reading " + path, [&] { nested = p->GetObject(Obj); });
      if (nested == nullptr) throw EReadError(Node.Line, "Property " + path + " holds no object");
      ReadObject(*nested, Node, path);
      return;
    }
    if (Node.Type != TNode::ntProperty) {
      throw EReadError(Node.Line, "Property " + path + " takes a value, not a block");
    }
    ApplyValue(Obj, *p, Node.Value, path, Node.Line);
  }

  // Never returning is what lets callers use a parsed value right after the check, without a
  // branch of their own.
  [[noreturn]] static void BadValue(const TPropInfo& P, const std::string& Value,
                                    const std::string& Path, int Line) {
    throw EReadError(Line, "Invalid value " + Value + " for property " + Path + " (expected " +
                               KindText(P.Kind()) + ")");
  }

  void SetOrdChecked(TPersistent& Obj, const TPropInfo& P, int64_t V, const std::string& Path,
                     int Line) {
    // Bounds are inclusive. Sets are exempt because their value is a bit pattern, not a magnitude:
    // with bit 63 set it is negative as int64_t. ParseSet has already limited the elements to
    // named ones.
    if (P.Kind() != pkSet && (V < P.MinValue() || V > P.MaxValue())) {
      throw EReadError(Line, "Value " + IntToStr(V) + " is out of range for property " + Path +
                                 " (" + IntToStr(P.MinValue()) + " to " + IntToStr(P.MaxValue()) +
                                 ")");
    }
    Guarded(Line, "setting " + Path, [&] { P.SetOrd(Obj, V); });
  }

  void ApplyValue(TPersistent& Obj, const TPropInfo& P, const std::string& Value,
                  const std::string& Path, int Line) {
    switch (P.Kind()) {
      case pkInteger: {
        const auto v = desc::ParseInteger(Value);
        if (!v) BadValue(P, Value, Path, Line);
        SetOrdChecked(Obj, P, *v, Path, Line);
        return;
      }
      case pkBoolean: {
        int64_t v;
        if (SameText(Value, "true")) {
          v = 1;
        } else if (SameText(Value, "false")) {
          v = 0;
        } else {
          BadValue(P, Value, Path, Line);
        }
        SetOrdChecked(Obj, P, v, Path, Line);
        return;
      }
      case pkChar: {
        const auto s = desc::Unquote(Value, '\'');
        if (!s || s->size() != 1) BadValue(P, Value, Path, Line);
        // Goes through unsigned char so that a byte such as 0xE9 counts as 233 and not as -23
        // where char is signed.
        SetOrdChecked(Obj, P, static_cast<unsigned char>((*s)[0]), Path, Line);
        return;
      }
      case pkEnumeration: {
        const int64_t v = IndexOfName(*P.Names(), Value);
        if (v < 0) {
          throw EReadError(
              Line, "Invalid value " + Value + " for property " + Path + " (no such value name)");
        }
        // The index in the name list is the ordinal; the range check still matters for a property
        // that admits only some of the names.
        SetOrdChecked(Obj, P, v, Path, Line);
        return;
      }
      case pkSet: {
        SetOrdChecked(Obj, P, static_cast<int64_t>(ParseSet(P, Value, Path, Line)), Path, Line);
        return;
      }
      case pkColor: {
        int64_t v;
        // Names are tried first, then the hexadecimal form, then decimal. The hexadecimal value is
        // a bit pattern taken as signed: FF000005 becomes -16777211, undoing the unsigned cast in
        // ValueText.
        if (const auto named = IdentToColor(Value)) {
          v = *named;
        } else if (const auto hex = desc::ParseHex32(Value)) {
          v = static_cast<int32_t>(*hex);
        } else if (const auto dec = desc::ParseInteger(Value);
                   dec && *dec >= INT32_MIN && *dec <= INT32_MAX) {
          v = *dec;
        } else {
          BadValue(P, Value, Path, Line);
        }
        SetOrdChecked(Obj, P, v, Path, Line);
        return;
      }
      case pkFloat: {
        const auto v = desc::ParseFloat(Value, P.IsDouble());
        if (!v) BadValue(P, Value, Path, Line);
        Guarded(Line, "setting " + Path, [&] { P.SetFloat(Obj, *v); });
        return;
      }
      case pkText: {
        const auto s = desc::Unquote(Value, '"');
        if (!s) BadValue(P, Value, Path, Line);
        Guarded(Line, "setting " + Path, [&] { P.SetString(Obj, *s); });
        return;
      }
      case pkComponent: {
        // Only the form is checked here; whether the component exists and suits the property is
        // settled in ResolveFixups.
        if (!SameText(Value, "nil") && !IsPath(Value)) BadValue(P, Value, Path, Line);
        FFixups.push_back({&Obj, &P, Value, Path, Line});
        return;
      }
      case pkEvent: {
        // A handler is a plain method name without dots; "nil" passes as an identifier and is told
        // apart in ResolveFixups.
        if (!desc::IsIdent(Value)) BadValue(P, Value, Path, Line);
        FFixups.push_back({&Obj, &P, Value, Path, Line});
        return;
      }
      case pkObject: break;
    }
    BadValue(P, Value, Path, Line);
  }

  static bool IsPath(std::string_view S) {
    size_t from = 0;
    for (;;) {
      const size_t dot = S.find('.', from);
      if (!desc::IsIdent(S.substr(
              from, dot == std::string_view::npos ? std::string_view::npos : dot - from))) {
        return false;
      }
      if (dot == std::string_view::npos) return true;
      from = dot + 1;
    }
  }

  static uint64_t ParseSet(const TPropInfo& P, const std::string& Value, const std::string& Path,
                           int Line) {
    std::string_view s = Value;
    // The length test keeps a lone bracket from being taken for both ends.
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') BadValue(P, Value, Path, Line);
    s = Trim(s.substr(1, s.size() - 2));
    uint64_t bits = 0;
    while (!s.empty()) {
      const size_t comma = s.find(',');
      const std::string_view item = Trim(s.substr(0, comma));
      const int64_t i = IndexOfName(*P.Names(), item);
      if (i < 0 || i >= 64) {
        throw EReadError(
            Line, "Invalid element '" + std::string(item) + "' in the value of property " + Path);
      }
      // With the names A, B, C the text "[A, C]" gives 1 | 4 = 5. A repeated element changes
      // nothing, and "[]" skips the loop and gives 0.
      bits |= uint64_t{1} << i;
      if (comma == std::string_view::npos) break;
      s = Trim(s.substr(comma + 1));
      if (s.empty()) BadValue(P, Value, Path, Line);  // a comma without an element after it
    }
    return bits;
  }

  TComponent* ResolvePath(const std::string& Path) const {
    size_t from = 0;
    TComponent* c = nullptr;
    for (;;) {
      const size_t dot = Path.find('.', from);
      const std::string name =
          Path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
      // The first name is sought among the root's components and only then compared with the
      // root's own, so a component named like the root wins. Later names are sought in the
      // component found before them; a step that finds nothing ends the search with null.
      if (c == nullptr) {
        c = FRoot.FindComponent(name);
        if (c == nullptr && SameText(name, FRoot.Name())) c = &FRoot;
      } else {
        c = c->FindComponent(name);
      }
      if (c == nullptr || dot == std::string::npos) return c;
      from = dot + 1;
    }
  }

  void ResolveFixups() {
    const TPropertyList& rootList = GetPropertyList(FRoot);
    for (const TFixup& f : FFixups) {
      const bool nil = SameText(f.Value, "nil");
      if (f.Prop->Kind() == pkComponent) {
        TComponent* target = nil ? nullptr : ResolvePath(f.Value);
        if (!nil && target == nullptr) {
          throw EReadError(f.Line,
                           "Component " + f.Value + " referenced by " + f.Path + " not found");
        }
        if (!f.Prop->AcceptsComponent(target)) {
          throw EReadError(f.Line, "Property " + f.Path + " takes a " +
                                       f.Prop->ReferenceClassName() + "; " + f.Value + " is a " +
                                       target->ClassName());
        }
        Guarded(f.Line, "setting " + f.Path, [&] { f.Prop->SetComponent(*f.Instance, target); });
        continue;
      }
      if (nil) {
        // An empty std::any stands for no handler.
        Guarded(f.Line, "setting " + f.Path, [&] { f.Prop->SetEvent(*f.Instance, std::any()); });
        continue;
      }
      // Handlers are methods of the root, whichever component raises the event, so the lookup uses
      // the root's list and Bind ties the method to the root.
      const TMethodInfo* method = rootList.FindMethod(f.Value);
      if (method == nullptr) {
        throw EReadError(f.Line, "Method " + f.Value + " referenced by " + f.Path +
                                     " not found in " + FRoot.ClassName());
      }
      // Compared before binding, because SetEvent receives the handler in a std::any, where the
      // compiler cannot check its type.
      if (method->EventType() != f.Prop->EventType()) {
        throw EReadError(f.Line, "Method " + method->Name() + " does not fit the event " + f.Path);
      }
      Guarded(f.Line, "setting " + f.Path,
              [&] { f.Prop->SetEvent(*f.Instance, method->Bind(FRoot)); });
    }
  }

  // Leaves nothing half-way: components that existed before stop loading,
  // those made by this read are destroyed (the last made first, so that
  // owners go after what they own).
  void Cleanup() noexcept {
    // Entries below FLoadedUpTo have left the loading state already. This loop must come before
    // the deletions: a component that was not made by this read may still belong to one that was,
    // and could go with it.
    for (size_t i = FLoadedUpTo; i < FLoading.size(); ++i) {
      TComponent* c = FLoading[i];
      if (std::find(FCreated.begin(), FCreated.end(), c) == FCreated.end()) c->SetLoading(false);
    }
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) delete *it;
    FCreated.clear();
    FLoading.clear();
  }

  TComponent& FRoot;
  std::vector<TComponent*> FCreated;
  // Every component described so far, found or created, in the order of the text.
  std::vector<TComponent*> FLoading;
  size_t FLoadedUpTo = 0;
  std::vector<TFixup> FFixups;
};

}  // namespace

std::string WriteDescription(TComponent& Root) { return TWriter(Root).Write(); }

void ReadDescription(std::string_view Text, TComponent& Root) {
  // Parsing ends before Root is touched, so malformed text leaves it as it was. An error raised
  // later, by the reader, does not take back values already set on it.
  const TNode node = TParser(Text).Parse();
  TReader(Root, false).Read(node);
}

TComponent* CreateFromDescription(std::string_view Text, TComponent* Owner) {
  const TNode node = TParser(Text).Parse();
  const TComponentFactory factory = FindClassFactory(node.Ident);
  if (factory == nullptr) throw EReadError(node.Line, "Class " + node.Ident + " not found");
  TComponent* root = nullptr;
  try {
    root = factory(Owner);
  } catch (const std::exception& e) {
    throw EReadError(node.Line, "Error creating " + node.Ident + ": " + e.what());
  }
  if (root == nullptr) throw EReadError(node.Line, "Class " + node.Ident + " made nothing");
  // Passing true hands the new root to the reader's Cleanup, which destroys it on failure; a
  // delete here as well would free it twice.
  TReader(*root, true).Read(node);
  return root;
}

}  // namespace korvane
