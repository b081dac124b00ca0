// SPDX-License-Identifier: MIT
// A signed 128-bit integer from two 64-bit words, for compilers without a
// built-in one. Two's complement, wrapping like the built-in type on
// overflow; every result the drawing code uses is exact. Conversion to double
// rounds to nearest, ties to even, as the built-in conversion does, so the
// pixels do not depend on which type is used.
#pragma once

#include <cmath>
#include <cstdint>

namespace pendril::wide {

class TPortableInt128 {
public:
    constexpr TPortableInt128() = default;
    constexpr TPortableInt128(int64_t V) : Lo(static_cast<uint64_t>(V)), Hi(V < 0 ? ~uint64_t{0} : 0) {}

    // The low 64 bits, as the built-in conversion gives them.
    constexpr explicit operator int64_t() const { return static_cast<int64_t>(Lo); }

    explicit operator double() const
    {
        const bool Negative = IsNegative();
        const TPortableInt128 Magnitude = Negative ? -*this : *this;
        const double D = MagnitudeToDouble(Magnitude.Hi, Magnitude.Lo);
        return Negative ? -D : D;
    }

    friend constexpr TPortableInt128 operator+(TPortableInt128 A, TPortableInt128 B)
    {
        const uint64_t Lo = A.Lo + B.Lo;
        return FromWords(A.Hi + B.Hi + (Lo < A.Lo ? 1 : 0), Lo);
    }
    friend constexpr TPortableInt128 operator-(TPortableInt128 A) { return ~A + TPortableInt128(1); }
    friend constexpr TPortableInt128 operator-(TPortableInt128 A, TPortableInt128 B) { return A + -B; }
    friend constexpr TPortableInt128 operator~(TPortableInt128 A) { return FromWords(~A.Hi, ~A.Lo); }
    friend constexpr TPortableInt128 operator^(TPortableInt128 A, TPortableInt128 B)
    {
        return FromWords(A.Hi ^ B.Hi, A.Lo ^ B.Lo);
    }

    // The low 128 bits of the product: the low words' full product plus the
    // cross terms, which reach only the high word.
    friend constexpr TPortableInt128 operator*(TPortableInt128 A, TPortableInt128 B)
    {
        TPortableInt128 P = MultiplyWords(A.Lo, B.Lo);
        P.Hi += A.Hi * B.Lo + A.Lo * B.Hi;
        return P;
    }

    // Truncates toward zero; the remainder takes the dividend's sign.
    // Precondition: B != 0.
    friend constexpr TPortableInt128 operator/(TPortableInt128 A, TPortableInt128 B)
    {
        TPortableInt128 Quotient, Remainder;
        DivideMagnitudes(A.Magnitude(), B.Magnitude(), Quotient, Remainder);
        return A.IsNegative() != B.IsNegative() ? -Quotient : Quotient;
    }
    friend constexpr TPortableInt128 operator%(TPortableInt128 A, TPortableInt128 B)
    {
        TPortableInt128 Quotient, Remainder;
        DivideMagnitudes(A.Magnitude(), B.Magnitude(), Quotient, Remainder);
        return A.IsNegative() ? -Remainder : Remainder;
    }

    // Arithmetic shift, 0 <= Bits < 128.
    friend constexpr TPortableInt128 operator>>(TPortableInt128 A, int Bits)
    {
        const uint64_t Fill = A.IsNegative() ? ~uint64_t{0} : 0;
        if (Bits == 0) return A;
        if (Bits >= 64)
            return FromWords(
                Fill, Bits == 64 ? A.Hi : static_cast<uint64_t>(static_cast<int64_t>(A.Hi) >> (Bits - 64)));
        return FromWords(static_cast<uint64_t>(static_cast<int64_t>(A.Hi) >> Bits),
                         (A.Lo >> Bits) | (A.Hi << (64 - Bits)));
    }

    friend constexpr bool operator==(TPortableInt128 A, TPortableInt128 B)
    {
        return A.Hi == B.Hi && A.Lo == B.Lo;
    }
    friend constexpr bool operator<(TPortableInt128 A, TPortableInt128 B)
    {
        if (A.Hi != B.Hi) return static_cast<int64_t>(A.Hi) < static_cast<int64_t>(B.Hi);
        return A.Lo < B.Lo;
    }
    friend constexpr bool operator>(TPortableInt128 A, TPortableInt128 B) { return B < A; }
    friend constexpr bool operator<=(TPortableInt128 A, TPortableInt128 B) { return !(B < A); }
    friend constexpr bool operator>=(TPortableInt128 A, TPortableInt128 B) { return !(A < B); }

    constexpr uint64_t HighWord() const { return Hi; }
    constexpr uint64_t LowWord() const { return Lo; }
    static constexpr TPortableInt128 FromWords(uint64_t Hi, uint64_t Lo)
    {
        TPortableInt128 V;
        V.Hi = Hi;
        V.Lo = Lo;
        return V;
    }

private:
    constexpr bool IsNegative() const { return (Hi >> 63) != 0; }
    // |V| as an unsigned value (the most negative value stays 2^127).
    constexpr TPortableInt128 Magnitude() const { return IsNegative() ? -*this : *this; }

    // The full 128-bit product of two 64-bit words, from 32-bit halves.
    static constexpr TPortableInt128 MultiplyWords(uint64_t A, uint64_t B)
    {
        const uint64_t A0 = A & 0xFFFFFFFFu, A1 = A >> 32, B0 = B & 0xFFFFFFFFu, B1 = B >> 32;
        const uint64_t P00 = A0 * B0, P01 = A0 * B1, P10 = A1 * B0, P11 = A1 * B1;
        const uint64_t Middle = (P00 >> 32) + (P01 & 0xFFFFFFFFu) + (P10 & 0xFFFFFFFFu);
        return FromWords(P11 + (P01 >> 32) + (P10 >> 32) + (Middle >> 32),
                         (Middle << 32) | (P00 & 0xFFFFFFFFu));
    }

    // Unsigned long division of A by B != 0, one bit at a time; the drawing
    // code divides once per line, never per pixel.
    static constexpr void DivideMagnitudes(TPortableInt128 A, TPortableInt128 B, TPortableInt128& Quotient,
                                           TPortableInt128& Remainder)
    {
        Quotient = TPortableInt128();
        Remainder = TPortableInt128();
        for (int Bit = 127; Bit >= 0; --Bit) {
            Remainder =
                FromWords((Remainder.Hi << 1) | (Remainder.Lo >> 63), (Remainder.Lo << 1) | A.BitAt(Bit));
            if (!UnsignedLess(Remainder, B)) {
                Remainder = Remainder - B;
                if (Bit >= 64)
                    Quotient.Hi |= uint64_t{1} << (Bit - 64);
                else
                    Quotient.Lo |= uint64_t{1} << Bit;
            }
        }
    }

    constexpr uint64_t BitAt(int Bit) const { return Bit >= 64 ? (Hi >> (Bit - 64)) & 1 : (Lo >> Bit) & 1; }

    static constexpr bool UnsignedLess(TPortableInt128 A, TPortableInt128 B)
    {
        return A.Hi != B.Hi ? A.Hi < B.Hi : A.Lo < B.Lo;
    }

    // The unsigned value Hi * 2^64 + Lo, rounded once. Above 64 bits, the top
    // 64 keep 11 bits below a double's 53, and any lower set bit is folded
    // into the last of them (sticky), which is all that round to nearest, ties
    // to even needs; the scaling by a power of two is exact.
    static double MagnitudeToDouble(uint64_t Hi, uint64_t Lo)
    {
        if (Hi == 0) return static_cast<double>(Lo);
        int Shift = 0;
        while ((Hi >> (63 - Shift)) == 0) ++Shift;  // leading zeros of Hi
        const int Drop = 64 - Shift;                // bits below the top 64
        const uint64_t Top = (Hi << Shift) | (Drop == 64 ? 0 : Lo >> Drop);
        const uint64_t Sticky = (Drop == 64 ? Lo : Lo << (64 - Drop)) != 0 ? 1 : 0;
        return std::ldexp(static_cast<double>(Top | Sticky), Drop);
    }

    uint64_t Lo = 0;
    uint64_t Hi = 0;
};

}  // namespace pendril::wide
