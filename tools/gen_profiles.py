#!/usr/bin/env python3
"""Writes the five built-in day-profile tables of data/profiles/.

The tables are synthetic: sunshine from a clear-sky model and a random cloud cover, demand from
a national load shape with weekday, holiday, growth and weather effects, and wind from a
Weibull-distributed random process. The first and last line of every table are fixed texts that
the program is known by; the generated days around them are pulled towards their weather.
Everything is drawn from fixed seeds, so every run writes the same bytes.

Usage: python3 tools/gen_profiles.py
"""

import datetime
import math
import pathlib
import random
from statistics import NormalDist

OUT_DIR = pathlib.Path(__file__).resolve().parent.parent / "data" / "profiles"
SEED = 20070801
FIRST_YEAR, YEARS, DAYS = 2007, 10, 31
LINES = YEARS * DAYS
AUGUST, JANUARY = 8, 1
NORMAL = NormalDist()

# The fixed first and last lines of each table.
TELLING = {
    "Saugust": (
        "0.000,0.000,0.000,0.000,0.000,0.035,0.133,0.333,0.544,0.730,0.872,0.952,0.965,0.787,"
        "0.455,0.250,0.317,0.192,0.056,0.023,0.000,0.000,0.000,0.000,3,20070801",
        "0.000,0.000,0.000,0.000,0.000,0.000,0.088,0.190,0.498,0.705,0.850,0.928,0.932,0.863,"
        "0.729,0.544,0.331,0.128,0.017,0.000,0.000,0.000,0.000,0.000,3,20160831",
    ),
    "Sjanuary": (
        "0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.003,0.004,0.007,0.009,0.025,0.009,"
        "0.007,0.007,0.002,0.000,0.000,0.000,0.000,0.000,0.000,0.000,1,20070101",
        "0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.015,0.085,0.024,0.099,0.087,0.131,"
        "0.045,0.024,0.032,0.000,0.000,0.000,0.000,0.000,0.000,0.000,7,20160131",
    ),
    "MAugust": (
        "0.666,0.666,0.633,0.594,0.582,0.589,0.625,0.697,0.754,0.757,0.781,0.794,0.802,0.798,"
        "0.785,0.809,0.820,0.824,0.806,0.750,0.751,0.782,0.803,0.786,3,20070801",
        "0.720,0.678,0.648,0.622,0.613,0.624,0.659,0.735,0.798,0.821,0.835,0.849,0.858,0.867,"
        "0.861,0.859,0.864,0.854,0.842,0.829,0.851,0.864,0.812,0.761,3,20160831",
    ),
    "MJanuary": (
        "0.695,0.695,0.680,0.636,0.590,0.569,0.558,0.558,0.549,0.565,0.593,0.620,0.640,0.647,"
        "0.675,0.695,0.704,0.734,0.744,0.753,0.762,0.757,0.748,0.703,1,20070101",
        "0.710,0.667,0.645,0.617,0.600,0.599,0.614,0.639,0.674,0.728,0.782,0.813,0.824,0.809,"
        "0.781,0.767,0.764,0.785,0.827,0.836,0.834,0.808,0.774,0.737,7,20160131",
    ),
    "MWind": (
        "0.550,10.65,13.02,3.491,4.744,4.859,7.276,4.222,1.816,2.945,2.973,2.167,5.836,7.263,"
        "5.946,5.828,2.567,2.783,5.475,5.586,6.821,6.112,3.343,3.996,3,20070801",
        "6.920,7.923,8.089,6.736,5.552,10.54,6.369,2.768,8.202,4.229,6.027,5.695,5.033,4.794,"
        "5.413,6.068,5.293,8.631,1.881,3.933,2.906,10.68,5.667,10.16,3,20160831",
    ),
}

# The smallest and largest value each table holds, both reached exactly.
BOUNDS = {
    "Saugust": (0.0, 0.970),
    "Sjanuary": (0.0, 0.697),
    "MAugust": (0.470, 0.967),
    "MJanuary": (0.492, 1.000),
    "MWind": (0.014, 17.15),
}


# ---- calendar, numbers and random series ----------------------------------------------------


def line_date(month, k):
    return datetime.date(FIRST_YEAR + k // DAYS, month, k % DAYS + 1)


def hourly_values(line):
    return [float(field) for field in line.split(",")[:24]]


def format_value(v):
    """Five characters: three decimals below 10, two from 10 up."""
    text = f"{v:.3f}"
    if float(text) >= 10.0:
        text = f"{v:.2f}"
    assert len(text) == 5, (v, text)
    return text


def format_line(values, date):
    fields = [format_value(v) for v in values]
    fields += [str(date.isoweekday()), date.strftime("%Y%m%d")]
    return ",".join(fields)


def gauss(rng):
    # Box-Muller on random(), whose sequence Python keeps stable across versions.
    u1 = 1.0 - rng.random()
    return math.sqrt(-2.0 * math.log(u1)) * math.cos(2.0 * math.pi * rng.random())


def ar1(rng, n, rho, start=None, end=None):
    """n values of a unit-variance AR(1) series.

    `start` is the value just before the first one (drawn when None); `end` is a value the last
    values lean towards, so that a generated run blends into a fixed day after it.
    """
    x = gauss(rng) if start is None else start
    out = []
    for _ in range(n):
        x = rho * x + math.sqrt(1.0 - rho * rho) * gauss(rng)
        out.append(x)
    if end is not None:
        gap = end - out[-1]
        out = [v + gap * rho ** (n - i) for i, v in enumerate(out)]
    return out


def latent(u):
    return NORMAL.inv_cdf(min(max(u, 0.005), 0.995))


def stretch_tails(values, lo, hi, a, b):
    """Maps the values below a and above b linearly so that the smallest becomes lo and the
    largest hi exactly; the values between a and b keep their size."""
    vmin, vmax = min(values), max(values)
    if not (vmin < a and vmax > b):
        raise SystemExit(f"generated range {vmin:.3f}..{vmax:.3f} does not reach {a}..{b}")

    def one(v):
        if v == vmin:
            return lo
        if v == vmax:
            return hi
        if v < a:
            return lo + (v - vmin) * (a - lo) / (a - vmin)
        if v > b:
            return b + (v - b) * (hi - b) / (vmax - b)
        return v

    return [one(v) for v in values]


def year_runs(start, end):
    """Per year: its index, the days it generates (all but the two fixed lines), and the weather
    its random series start from and lean towards (that of the fixed lines, else None)."""
    for year in range(YEARS):
        first_year, last_year = year == 0, year == YEARS - 1
        days = range(1 if first_year else 0, DAYS - 1 if last_year else DAYS)
        yield year, days, (start if first_year else None), (end if last_year else None)


def assemble(name, month, days):
    """The 310 lines of a table from the generated days 1..308 and the two fixed lines."""
    first, last = TELLING[name]
    lines = [first]
    lines += [format_line(days[k], line_date(month, k)) for k in range(1, LINES - 1)]
    lines.append(last)
    return lines


# ---- sunshine -------------------------------------------------------------------------------

LATITUDE, LONGITUDE = math.radians(47.5), 19.0
TILT = math.radians(35.0)  # south-facing panels
ALBEDO = 0.2
# The hours of the tables are clock hours of standard time (UTC+1) in both months: the fixed
# lines peak at noon of that clock and start and end with the sun on it.
UTC_OFFSET = {JANUARY: 1.0, AUGUST: 1.0}
# ASHRAE clear-sky constants of the month: extraterrestrial-like A (W/m²), optical depth B,
# diffuse ratio C.
ASHRAE = {JANUARY: (1230.0, 0.142, 0.058), AUGUST: (1107.0, 0.201, 0.122)}
# Output per 1000 W/m² on the panels as a share of the rated (inverter) output: the performance
# ratio of the month (hot panels lose more) times a panel-to-inverter ratio of 1.15.
OUTPUT_PER_KW_M2 = {JANUARY: 0.95 * 1.15, AUGUST: 0.87 * 1.15}
SUB_SAMPLES = 6


def sun(date, utc_hour):
    """Declination, hour angle and sine of the elevation (Spencer's series)."""
    g = 2.0 * math.pi / 365.0 * (date.timetuple().tm_yday - 1 + (utc_hour - 12.0) / 24.0)
    decl = (0.006918 - 0.399912 * math.cos(g) + 0.070257 * math.sin(g)
            - 0.006758 * math.cos(2 * g) + 0.000907 * math.sin(2 * g)
            - 0.002697 * math.cos(3 * g) + 0.00148 * math.sin(3 * g))
    eot = 229.18 * (0.000075 + 0.001868 * math.cos(g) - 0.032077 * math.sin(g)
                    - 0.014615 * math.cos(2 * g) - 0.040849 * math.sin(2 * g))
    solar_minutes = utc_hour * 60.0 + eot + 4.0 * LONGITUDE
    hour_angle = math.radians(solar_minutes / 4.0 - 180.0)
    sin_elev = (math.sin(LATITUDE) * math.sin(decl)
                + math.cos(LATITUDE) * math.cos(decl) * math.cos(hour_angle))
    return decl, hour_angle, sin_elev


def clear_sky_output(date, month, clock_hour):
    decl, hour_angle, sin_elev = sun(date, clock_hour - UTC_OFFSET[month])
    if sin_elev <= 0.0:
        return 0.0
    a, b, c = ASHRAE[month]
    beam = a * math.exp(-b / sin_elev)
    diffuse = c * beam
    cos_incidence = (math.sin(decl) * math.sin(LATITUDE - TILT)
                     + math.cos(decl) * math.cos(hour_angle) * math.cos(LATITUDE - TILT))
    glob = beam * sin_elev + diffuse
    on_panel = (beam * max(cos_incidence, 0.0) + diffuse * (1.0 + math.cos(TILT)) / 2.0
                + ALBEDO * glob * (1.0 - math.cos(TILT)) / 2.0)
    return min(1.0, on_panel / 1000.0 * OUTPUT_PER_KW_M2[month])


def clear_sky_day(date, month):
    """Each clock hour h as the mean over h-0.5 .. h+0.5; exactly 0 when the sun is down."""
    return [
        sum(clear_sky_output(date, month, h - 0.5 + (i + 0.5) / SUB_SAMPLES)
            for i in range(SUB_SAMPLES)) / SUB_SAMPLES
        for h in range(24)
    ]


# Daily clearness K from a uniform u: August mostly clear, January mostly overcast.
CLEARNESS = {AUGUST: (0.20, 0.80, 0.35), JANUARY: (0.03, 0.92, 3.0)}


def clearness(month, z):
    base, span, power = CLEARNESS[month]
    return base + span * NORMAL.cdf(z) ** power


def clearness_latent(month, k):
    base, span, power = CLEARNESS[month]
    return latent(max((k - base) / span, 0.0) ** (1.0 / power))


def cloud_spread(month, k, hour):
    spread = 1.2 * k * (1.0 - k) + 0.02
    if month == AUGUST:  # afternoon cumulus
        spread *= 1.0 + 1.5 * math.exp(-(((hour - 15.0) / 2.5) ** 2))
    return spread


def telling_clearness(name, month, which):
    line = TELLING[name][which]
    date = line_date(month, 0 if which == 0 else LINES - 1)
    return sum(hourly_values(line)) / sum(clear_sky_day(date, month))


def solar_table(name, month, seed):
    rng = random.Random(seed)
    lo, hi = BOUNDS[name]
    start = clearness_latent(month, telling_clearness(name, month, 0))
    end = clearness_latent(month, telling_clearness(name, month, 1))
    days = [None] * LINES
    for year, run, start_z, end_z in year_runs(start, end):
        daily = ar1(rng, len(run), 0.55, start_z, end_z)
        for d, z in zip(run, daily):
            k = year * DAYS + d
            clear = clear_sky_day(line_date(month, k), month)
            day_k = clearness(month, z)
            clouds = ar1(rng, 24, 0.6)
            days[k] = [
                c * min(1.0, max(0.2 * day_k, day_k + cloud_spread(month, day_k, h) * clouds[h]))
                for h, c in enumerate(clear)
            ]
    peak = max(max(day) for day in days[1:-1])
    scale = hi / peak
    days[1:-1] = [[min(hi, v * scale) for v in day] for day in days[1:-1]]
    assert lo == 0.0  # the nights
    return assemble(name, month, days)


# ---- demand ---------------------------------------------------------------------------------

# Load shapes of 2016 in weather of the season's mean, hours 0..23.
SHAPES = {
    (JANUARY, "work"): [0.752, 0.712, 0.690, 0.676, 0.672, 0.684, 0.736, 0.814, 0.868, 0.890,
                        0.898, 0.902, 0.898, 0.892, 0.888, 0.890, 0.912, 0.950, 0.952, 0.930,
                        0.902, 0.866, 0.832, 0.790],
    (JANUARY, "saturday"): [0.745, 0.705, 0.678, 0.660, 0.650, 0.648, 0.664, 0.700, 0.748,
                            0.792, 0.820, 0.834, 0.836, 0.824, 0.806, 0.800, 0.822, 0.868,
                            0.876, 0.862, 0.842, 0.815, 0.790, 0.752],
    (JANUARY, "sunday"): [0.712, 0.670, 0.646, 0.620, 0.604, 0.600, 0.612, 0.636, 0.672, 0.724,
                          0.776, 0.806, 0.818, 0.806, 0.782, 0.768, 0.768, 0.790, 0.828, 0.838,
                          0.834, 0.810, 0.778, 0.740],
    (AUGUST, "work"): [0.712, 0.672, 0.645, 0.624, 0.614, 0.620, 0.652, 0.722, 0.784, 0.810,
                       0.826, 0.838, 0.846, 0.852, 0.853, 0.853, 0.852, 0.842, 0.826, 0.812,
                       0.826, 0.842, 0.800, 0.752],
    (AUGUST, "saturday"): [0.700, 0.662, 0.632, 0.607, 0.592, 0.585, 0.590, 0.620, 0.668, 0.710,
                           0.738, 0.755, 0.762, 0.762, 0.755, 0.748, 0.745, 0.742, 0.737, 0.735,
                           0.757, 0.780, 0.742, 0.700],
    (AUGUST, "sunday"): [0.672, 0.633, 0.603, 0.578, 0.560, 0.548, 0.545, 0.558, 0.592, 0.630,
                         0.660, 0.680, 0.688, 0.683, 0.672, 0.665, 0.668, 0.672, 0.678, 0.688,
                         0.718, 0.748, 0.718, 0.680],
}
GROWTH_PER_YEAR = 0.006
HEATING = 0.022  # January: share more per standard deviation of cold
COOLING = 0.018  # August: share more per standard deviation of heat, all day ...
COOLING_AFTERNOON = 0.045  # ... and on hot days more in the afternoon


def growth(year):
    return 1.0 + GROWTH_PER_YEAR * (year - 2016)


def holiday_shape(month):
    """New Year's Day has the shape of the fixed 2007 line; 20 August is a deep Sunday."""
    if month == JANUARY:
        return [v / growth(2007) for v in hourly_values(TELLING["MJanuary"][0])]
    return [0.975 * v for v in SHAPES[(AUGUST, "sunday")]]


def day_shape(month, date):
    if (date.month, date.day) in ((1, 1), (8, 20)):
        return holiday_shape(month)
    kind = {6: "saturday", 7: "sunday"}.get(date.isoweekday(), "work")
    shape = SHAPES[(month, kind)]
    if month == JANUARY and kind == "work" and date.day <= 6:
        # the first working days after New Year are still quiet
        return [v * (1.0 - 0.05 * math.exp(-(date.day - 2) / 1.5)) for v in shape]
    return shape


def weather_effect(month, weather, hour):
    if month == JANUARY:
        return 1.0 + HEATING * weather
    afternoon = math.exp(-(((hour - 15.0) / 3.0) ** 2))
    return 1.0 + COOLING * weather + COOLING_AFTERNOON * max(weather, 0.0) * afternoon


def telling_weather(name, month, which):
    line = TELLING[name][which]
    date = line_date(month, 0 if which == 0 else LINES - 1)
    base = [v * growth(date.year) for v in day_shape(month, date)]
    ratio = sum(hourly_values(line)) / sum(base)
    coefficient = HEATING if month == JANUARY else COOLING
    return (ratio - 1.0) / coefficient


def demand_table(name, month, seed):
    rng = random.Random(seed)
    lo, hi = BOUNDS[name]
    start = telling_weather(name, month, 0)
    end = telling_weather(name, month, 1)
    days = [None] * LINES
    for year, run, start_w, end_w in year_runs(start, end):
        level = growth(FIRST_YEAR + year) * (1.0 + 0.004 * gauss(rng))
        weather = ar1(rng, len(run), 0.75, start_w, end_w)
        for d, w in zip(run, weather):
            k = year * DAYS + d
            shape = day_shape(month, line_date(month, k))
            noise = ar1(rng, 24, 0.8)
            days[k] = [
                s * level * weather_effect(month, w, h) * (1.0 + 0.006 * noise[h])
                for h, s in enumerate(shape)
            ]
    flat = stretch_tails([v for day in days[1:-1] for v in day], lo, hi, lo + 0.1, hi - 0.1)
    days[1:-1] = [flat[i * 24:(i + 1) * 24] for i in range(LINES - 2)]
    return assemble(name, month, days)


# ---- wind -----------------------------------------------------------------------------------

WEIBULL_SHAPE, WEIBULL_SCALE = 2.0, 5.8
SLOW_SHARE = 0.6  # share of the variance in the weather systems that last days
SLOW_RHO, FAST_RHO = 0.97, 0.7  # hour-to-hour persistence of the two parts


def weibull(z):
    return WEIBULL_SCALE * (-math.log(1.0 - NORMAL.cdf(z))) ** (1.0 / WEIBULL_SHAPE)


def weibull_latent(v):
    return latent(1.0 - math.exp(-((v / WEIBULL_SCALE) ** WEIBULL_SHAPE)))


def wind_anchor(line, hour):
    """The slow and fast parts that reproduce a fixed line's level and its wind at `hour`."""
    zs = [weibull_latent(v) for v in hourly_values(line)[1:]]
    slow = sum(zs) / len(zs) / math.sqrt(SLOW_SHARE)
    fast = (weibull_latent(hourly_values(line)[hour]) - math.sqrt(SLOW_SHARE) * slow) / math.sqrt(
        1.0 - SLOW_SHARE)
    return slow, fast


def hour_zero_ramp(rng):
    """The hour-0 field: 0.550 on the first line, 6.920 on the last, rising by uneven steps."""
    first = hourly_values(TELLING["MWind"][0])[0]
    last = hourly_values(TELLING["MWind"][1])[0]
    steps = [0.75 + 0.5 * rng.random() for _ in range(LINES - 1)]
    total = sum(steps)
    values, v = [first], first
    for step in steps:
        v += (last - first) * step / total
        values.append(v)
    values[-1] = last
    return values


def wind_table(name, seed):
    rng = random.Random(seed)
    lo, hi = BOUNDS[name]
    start = wind_anchor(TELLING[name][0], 23)
    end = wind_anchor(TELLING[name][1], 1)
    days = [None] * LINES
    for year, run, start_sf, end_sf in year_runs(start, end):
        hours = 24 * len(run)
        slow = ar1(rng, hours, SLOW_RHO, start_sf and start_sf[0], end_sf and end_sf[0])
        fast = ar1(rng, hours, FAST_RHO, start_sf and start_sf[1], end_sf and end_sf[1])
        speeds = [
            weibull(math.sqrt(SLOW_SHARE) * s + math.sqrt(1.0 - SLOW_SHARE) * f)
            for s, f in zip(slow, fast)
        ]
        for i, d in enumerate(run):
            days[year * DAYS + d] = speeds[24 * i:24 * (i + 1)]
    free = stretch_tails([v for day in days[1:-1] for v in day[1:]], lo, hi, 1.0, 12.0)
    ramp = hour_zero_ramp(rng)
    for i, k in enumerate(range(1, LINES - 1)):
        days[k] = [ramp[k]] + free[i * 23:(i + 1) * 23]
    return assemble(name, AUGUST, days)


# ---- writing --------------------------------------------------------------------------------


def check(name, month, lines):
    """Fails loudly when a change of the models breaks a fact the program relies on."""
    lo, hi = BOUNDS[name]
    values = [v for line in lines for v in hourly_values(line)]
    assert len(lines) == LINES, name
    assert min(values) == lo and max(values) == hi, (name, min(values), max(values))
    for k, line in enumerate(lines):
        fields = line.split(",")
        assert len(fields) == 26 and all(len(f) == 5 for f in fields[:24]), (name, k)
        assert fields[24:] == format_line([], line_date(month, k)).split(","), (name, k)
    if name == "MWind":
        ramp = [hourly_values(line)[0] for line in lines]
        assert all(a < b for a, b in zip(ramp, ramp[1:])), name


def main():
    tables = {
        "Saugust": (AUGUST, solar_table("Saugust", AUGUST, SEED + 1)),
        "Sjanuary": (JANUARY, solar_table("Sjanuary", JANUARY, SEED + 2)),
        "MAugust": (AUGUST, demand_table("MAugust", AUGUST, SEED + 3)),
        "MJanuary": (JANUARY, demand_table("MJanuary", JANUARY, SEED + 4)),
        "MWind": (AUGUST, wind_table("MWind", SEED + 5)),
    }
    for name, (month, lines) in tables.items():
        check(name, month, lines)
        path = OUT_DIR / f"{name}.txt"
        path.write_text("".join(line + "\n" for line in lines), encoding="ascii", newline="\n")
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
