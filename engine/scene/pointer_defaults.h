#pragma once
// Lets the UI find out whether a behaviour overrides a pointer handler: the base class's
// handlers mark the call, so a call that leaves no mark reached an override.
namespace brio::pointer_defaults {

void reset();
// True when a base handler ran since the last reset.
bool defaultRan();
void markDefault();

}  // namespace brio::pointer_defaults
