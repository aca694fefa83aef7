#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

struct Vec2 {
    float x { 0 };
    float y { 0 };
    friend Vec2 operator+(Vec2 a, Vec2 b) { return { a.x + b.x, a.y + b.y }; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return { a.x - b.x, a.y - b.y }; }
    friend Vec2 operator*(Vec2 a, float s) { return { a.x * s, a.y * s }; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x { 0 };
    float y { 0 };
    float z { 0 };
    friend Vec3 operator+(Vec3 a, Vec3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend Vec3 operator*(Vec3 a, float s) { return { a.x * s, a.y * s, a.z * s }; }
    friend bool operator==(Vec3, Vec3) = default;
};

// Four channels from 0 to 1.
struct Color {
    float r { 1 };
    float g { 1 };
    float b { 1 };
    float a { 1 };
    friend bool operator==(Color, Color) = default;

    static constexpr Color white() { return { 1, 1, 1, 1 }; }
    static constexpr Color black() { return { 0, 0, 0, 1 }; }
    static constexpr Color clear() { return { 0, 0, 0, 0 }; }
    Color with_alpha(float alpha) const { return { r, g, b, alpha }; }

    // "#RRGGBB" (or "#RRGGBBAA"): each byte pair divided by 255; alpha 1 when absent.
    static std::optional<Color> from_hex(std::string_view);
};

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return { lerp(a.x, b.x, t), lerp(a.y, b.y, t) }; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return { lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t) }; }
inline Color lerp(Color a, Color b, float t)
{
    return { lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t) };
}

}
