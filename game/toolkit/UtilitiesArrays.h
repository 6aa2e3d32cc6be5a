#pragma once
// Small checks and picks over arrays.
//
//   if (UtilitiesArrays::IsValidIndex(list, i)) ...
//   auto& e = UtilitiesArrays::GetRandom(list);   // shared generator; list must be valid
#include "game/toolkit/random/SharedRandom.h"

#include <vector>

namespace VARN::Toolkit::UtilitiesArrays {

// Present and not empty.
template <class T> bool IsValid(const std::vector<T>* array) {
    return array != nullptr && !array->empty();
}
template <class T> bool IsValid(const std::vector<T>& array) {
    return !array.empty();
}

template <class T> bool IsValidIndex(const std::vector<T>& array, long long i) {
    return i >= 0 && i < static_cast<long long>(array.size());
}

// Element at a uniform index of the shared generator; check IsValid first.
template <class T> const T& GetRandom(const std::vector<T>& array) {
    return array[static_cast<size_t>(SharedRandom::ListIndex(static_cast<int>(array.size())))];
}

} // namespace VARN::Toolkit::UtilitiesArrays
