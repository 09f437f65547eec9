// Components: objects with an owner that destroys them, a name, a state, and
// removal notices for the components that depend on them.
#pragma once

#include <string>
#include <vector>

#include "rtl/Persistent.h"

namespace korvane {

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag : uint32_t {
  csLoading = 1u << 0,
  csReading = 1u << 1,
  csWriting = 1u << 2,
  csDestroying = 1u << 3,
  csDesigning = 1u << 4,
};
using TComponentState = uint32_t;

class TComponent : public TPersistent {
  KORVANE_CLASS(TComponent)
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(static_cast<size_t>(Index)); }
  // The owned component of that name (case-insensitive), or nullptr.
  TComponent* FindComponent(const std::string& AName) const;

  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& NewName);

  TComponentState ComponentState() const { return FComponentState; }
  bool HasState(TComponentStateFlag Flag) const { return (FComponentState & Flag) != 0; }
  // Sets or clears csLoading (and csReading) while a description is read.
  // The reader sets it on a component before any of its properties, so a
  // descendant can prepare itself for reading here (a control takes its
  // place on the windowed control that owns it).
  virtual void SetLoading(bool On);
  // Called once reading has finished, after every property was applied.
  virtual void Loaded();

  // AComponent is told (Notification with opRemove) when this component goes,
  // and this component when AComponent goes. The link between two components
  // is counted: every FreeNotification between them (from either side) adds
  // one, every RemoveFreeNotification takes one away, and the notices stop
  // only when none is left, so that a reference let go of on one side keeps
  // the notice for a reference held on the other. Only destruction ends a
  // link whole; moving a component to another owner leaves its links alone.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  // The components linked to this one for removal notices.
  std::vector<TComponent*> NotifyLinks() const;

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  // Sent to every component that asked for it and to the owner's components
  // when AComponent is inserted or is going (also when it only leaves the
  // owner). A receiver compares the pointer and lets go of it; it calls
  // nothing on a component that is going.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 protected:
  // Marks this component and everything it owns as being destroyed.
  void Destroying();
  // Destroys every owned component, the last one first.
  void DestroyComponents();

 private:
  struct TNotifyLink {
    TComponent* Other;
    int Count;  // the same on both sides
  };
  TNotifyLink* FindNotifyLink(const TComponent* AComponent);
  void RemoveNotifyLink(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TNotifyLink> FFreeNotifies;
  std::string FName;
  TComponentState FComponentState = 0;
};

// The class check of the run time: the object if it is a T, else nullptr.
template <class T, class U>
T* As(U* Object) {
  return dynamic_cast<T*>(Object);
}

}  // namespace korvane
