// The published properties of the format object and of TNumStrCt, and the
// class TNumStrCt for description readers.
#include "numstrct/FormatComponent.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"

namespace korvane {

namespace {

// The separator is stored whenever the one in force is not ".": on a system
// with "," a default object stores "," and DefaultDec True, and reading that
// back (own separator first, then DefaultDec) restores the default state.
template <class T>
bool DecSeparatorStored(T& Obj) {
  return Obj.GetDecSeparator() != '.';
}

// The names and their order are the stored format of both classes;
// "Pressigion" is the name stored descriptions carry, spelled so on purpose.
void RegisterOnce() {
  auto f = Published<TNumStringFormat, TPersistent>();
  f.Add<TFloatFormat>("FormatType", &TNumStringFormat::FormatType, &TNumStringFormat::SetFormatType)
      .Default(ffGeneral);
  f.Add<TPressigionRange>("Pressigion", &TNumStringFormat::Pressigion,
                          &TNumStringFormat::SetPressigion)
      .Range(-1, 18)
      .Default(-1);
  f.Add<int8_t>("Width", &TNumStringFormat::Width, &TNumStringFormat::SetWidth).Default(0);
  f.Add<char>("DecSeparator", &TNumStringFormat::GetDecSeparator,
              &TNumStringFormat::SetDecSeparator)
      .StoredWhen(&DecSeparatorStored<TNumStringFormat>);
  f.Add<bool>("DefaultDec", &TNumStringFormat::DefaultDec, &TNumStringFormat::SetDefaultDec)
      .AlwaysStored();
  f.Add<bool>("RaiseConvertError", &TNumStringFormat::RaiseConvertError,
              &TNumStringFormat::SetRaiseConvertError)
      .Default(false);

  auto c = Published<TNumStrCt, TComponent>();
  c.Add<TComponent*>("FormatControl", &TNumStrCt::FormatControl, &TNumStrCt::SetFormatControl);
  c.Add<TFloatFormat>("FormatType", &TNumStrCt::GetFormatType, &TNumStrCt::SetFormatType)
      .Default(ffGeneral);
  c.Add<TPressigionRange>("Pressigion", &TNumStrCt::GetPressigion, &TNumStrCt::SetPressigion)
      .Range(-1, 18)
      .Default(-1);
  c.Add<int8_t>("Width", &TNumStrCt::GetWidth, &TNumStrCt::SetWidth).Default(0);
  c.Add<char>("DecSeparator", &TNumStrCt::GetDecSeparator, &TNumStrCt::SetDecSeparator)
      .StoredWhen(&DecSeparatorStored<TNumStrCt>);
  c.Add<bool>("DefaultDec", &TNumStrCt::GetDefaultDec, &TNumStrCt::SetDefaultDec).AlwaysStored();
  c.Add<bool>("RaiseConvertError", &TNumStrCt::GetRaiseConvertError,
              &TNumStrCt::SetRaiseConvertError)
      .Default(false);
  RegisterClass<TNumStrCt>();
}

}  // namespace

void RegisterFormatProperties() {
  RunOnce([] { RegisterOnce(); });
}

}  // namespace korvane
