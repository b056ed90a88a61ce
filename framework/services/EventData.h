#pragma once
#include "sdk/analytics/ParameterMap.h"

namespace OrvaneKit::Fw {

// The data of an analytics event: a map from text to text that keeps insertion order, so parameters
// reach every service in the order they were added.
using EventData = Sdk::Analytics::ParameterMap;

}  // namespace OrvaneKit::Fw
