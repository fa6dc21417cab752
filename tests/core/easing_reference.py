#!/usr/bin/env python3
"""Prints the reference table of Equations_test.cpp: every easing function evaluated in double
precision straight from its defining formula, at fixed fractions of the duration."""
import math

B, C, D = 2.0, 3.0, 2.0
FRACTIONS = [0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0]
S = 1.70158
S2 = 1.70158 * 1.525


def power(n):
    def ein(t, b, c, d):
        return c * (t / d) ** n + b

    def eout(t, b, c, d):
        u = t / d
        if n == 2:
            return -c * u * (u - 2) + b
        w = u - 1
        if n == 4:
            return -c * (w ** 4 - 1) + b
        return c * (w ** n + 1) + b

    def einout(t, b, c, d):
        v = t / (d / 2)
        if v < 1:
            return c / 2 * v ** n + b
        if n == 2:
            w = v - 1
            return -c / 2 * (w * (w - 2) - 1) + b
        w = v - 2
        if n == 4:
            return -c / 2 * (w ** 4 - 2) + b
        return c / 2 * (w ** n + 2) + b

    return ein, eout, einout


def sine():
    return (lambda t, b, c, d: -c * math.cos(t / d * math.pi / 2) + c + b,
            lambda t, b, c, d: c * math.sin(t / d * math.pi / 2) + b,
            lambda t, b, c, d: -c / 2 * (math.cos(math.pi * t / d) - 1) + b)


def expo():
    def ein(t, b, c, d):
        return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b - 0.001 * c

    def eout(t, b, c, d):
        return b + c if t == d else 1.001 * c * (1 - 2 ** (-10 * t / d)) + b

    def einout(t, b, c, d):
        if t == 0:
            return b
        if t == d:
            return b + c
        v = t / (d / 2)
        if v < 1:
            return c / 2 * 2 ** (10 * (v - 1)) + b - 0.0005 * c
        return 1.0005 * c / 2 * (2 - 2 ** (-10 * (v - 1))) + b

    return ein, eout, einout


def circ():
    def einout(t, b, c, d):
        v = t / (d / 2)
        if v < 1:
            return -c / 2 * (math.sqrt(1 - v * v) - 1) + b
        w = v - 2
        return c / 2 * (math.sqrt(1 - w * w) + 1) + b

    return (lambda t, b, c, d: -c * (math.sqrt(1 - (t / d) ** 2) - 1) + b,
            lambda t, b, c, d: c * math.sqrt(1 - (t / d - 1) ** 2) + b,
            einout)


def elastic():
    def ein(t, b, c, d):
        u = t / d
        if t == 0:
            return b
        if u == 1:
            return b + c
        p = 0.3 * d
        s = p / 4
        w = u - 1
        return -c * 2 ** (10 * w) * math.sin((w * d - s) * 2 * math.pi / p) + b

    def eout(t, b, c, d):
        u = t / d
        if t == 0:
            return b
        if u == 1:
            return b + c
        p = 0.3 * d
        s = p / 4
        return c * 2 ** (-10 * u) * math.sin((u * d - s) * 2 * math.pi / p) + c + b

    def einout(t, b, c, d):
        v = t / (d / 2)
        if t == 0:
            return b
        if v == 2:
            return b + c
        p = 0.45 * d
        s = p / 4
        w = v - 1
        if v < 1:
            return -0.5 * c * 2 ** (10 * w) * math.sin((w * d - s) * 2 * math.pi / p) + b
        return 0.5 * c * 2 ** (-10 * w) * math.sin((w * d - s) * 2 * math.pi / p) + c + b

    return ein, eout, einout


def back():
    def einout(t, b, c, d):
        v = t / (d / 2)
        if v < 1:
            return c / 2 * v * v * ((S2 + 1) * v - S2) + b
        w = v - 2
        return c / 2 * (w * w * ((S2 + 1) * w + S2) + 2) + b

    return (lambda t, b, c, d: c * (t / d) ** 2 * ((S + 1) * (t / d) - S) + b,
            lambda t, b, c, d: c * ((t / d - 1) ** 2 * ((S + 1) * (t / d - 1) + S) + 1) + b,
            einout)


def bounce():
    def eout(t, b, c, d):
        u = t / d
        if u < 1 / 2.75:
            return c * 7.5625 * u * u + b
        if u < 2 / 2.75:
            w = u - 1.5 / 2.75
            return c * (7.5625 * w * w + 0.75) + b
        if u < 2.5 / 2.75:
            w = u - 2.25 / 2.75
            return c * (7.5625 * w * w + 0.9375) + b
        w = u - 2.625 / 2.75
        return c * (7.5625 * w * w + 0.984375) + b

    def ein(t, b, c, d):
        return c - eout(d - t, 0, c, d) + b

    def einout(t, b, c, d):
        if t < d / 2:
            return ein(2 * t, 0, c, d) * 0.5 + b
        return eout(2 * t - d, 0, c, d) * 0.5 + c * 0.5 + b

    return ein, eout, einout


def out_in(eout, ein):
    def f(t, b, c, d):
        if t < d / 2:
            return eout(2 * t, b, c / 2, d)
        return ein(2 * t - d, b + c / 2, c / 2, d)
    return f


def table():
    rows = [("Linear", lambda t, b, c, d: c * t / d + b)]
    families = [("Quad", power(2)), ("Cubic", power(3)), ("Quart", power(4)), ("Quint", power(5)),
                ("Sine", sine()), ("Expo", expo()), ("Circ", circ()), ("Elastic", elastic()),
                ("Back", back()), ("Bounce", bounce())]
    for name, (ein, eout, einout) in families:
        rows += [("EaseIn" + name, ein), ("EaseOut" + name, eout), ("EaseInOut" + name, einout),
                 ("EaseOutIn" + name, out_in(eout, ein))]
    return rows


for name, f in table():
    values = ", ".join("%.9g" % f(x * D, B, C, D) for x in FRACTIONS)
    print("      {Ease::%s, {%s}}," % (name, values))
