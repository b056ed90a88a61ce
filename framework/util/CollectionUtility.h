#pragma once
#include <algorithm>
#include <concepts>
#include <map>
#include <utility>
#include <vector>

namespace OrvaneKit::Fw {

// A seeded integer source: Next(n) draws from [0, n), Next(lo, hi) from [lo, hi).
template <class R>
concept RandomSource = requires(R r, int n) {
    { r.Next(n) } -> std::convertible_to<int>;
    { r.Next(n, n) } -> std::convertible_to<int>;
};

// Generic operations on lists and maps, offered to game code. The list and the map are passed by
// reference, so they are never absent; the random source is supplied by the caller.
class CollectionUtility {
  public:
    CollectionUtility() = delete;

    // The element at a uniform index (one two-bound draw), or T{} for an empty list (no draw).
    template <class T, RandomSource R>
    static T RandomElement(const std::vector<T>& list, R& random) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(random.Next(0, static_cast<int>(list.size())))];
    }

    // A shuffled copy (Fisher-Yates from the end: draws with the bounds c, c-1, ..., 2).
    template <class T, RandomSource R>
    static std::vector<T> Shuffled(const std::vector<T>& list, R& random) {
        std::vector<T> copy(list);
        int n = static_cast<int>(copy.size());
        while (n > 1) {
            const int k = random.Next(n);
            --n;
            std::iter_swap(copy.begin() + k, copy.begin() + n);
        }
        return copy;
    }

    // Removes and returns the last element; T{} (list unchanged) when empty.
    template <class T>
    static T PopLast(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    template <class Map, class K, class V>
    static typename Map::mapped_type GetValueOrDefault(const Map& map, const K& key, const V& fallback) {
        auto it = map.find(key);
        return it == map.end() ? typename Map::mapped_type(fallback) : it->second;
    }
};

}  // namespace OrvaneKit::Fw
