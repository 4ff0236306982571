// Cooling crust drifting over a molten core that glows through its cracks.
//@main
    vec2 uv = centered();
    vec2 q = uv - vec2(0.08, -0.04);
    float r = length(q);
    // Bands of crust form at the core and drift slowly outwards (one band
    // every 20 seconds), bent by a slowly turning warp.
    vec2 w = rot(cyc(2.0)) * q;
    float warp = fbm(w * 2.5 + 7.0, 3);
    float b = r * 6.0 + 1.6 * warp - 60.0 * loopTime() / LOOP;
    // Band ids repeat every 60 bands, as the clock loop shifts them by 60.
    float band = mod(floor(b), 60.0);
    // Each band breaks into a whole number of plates around the core (so the
    // cracks meet up where the angle wraps).
    float ang = atan(w.y, w.x) / TAU + 0.5;
    float plates = 6.0 + floor(hash11(band) * 5.0);
    float cut = fract(ang * plates + hash11(band + 9.0));
    float ringD = min(fract(b), 1.0 - fract(b)) / (6.0 + 4.0 * warp);
    float cutD = min(cut, 1.0 - cut) * TAU * r / plates;
    float d = min(ringD, cutD * 1.5);
    float warm = exp(-r * 3.0);
    float crack = exp(-d * (90.0 - 50.0 * warm));
    // The core breathes slowly; its heat reaches outwards through the cracks.
    float breathe = 0.85 + 0.15 * sin(cyc(25.0));
    vec3 crust = vec3(0.075, 0.04, 0.03) * (0.5 + warp) * (1.0 - 0.6 * warm);
    vec3 lava = mix(vec3(0.65, 0.1, 0.02), vec3(1.0, 0.6, 0.15), warm);
    vec3 col = crust + lava * crack * (0.3 + 0.7 * warm) * breathe * (1.0 + 0.5 * aBass());
    col += vec3(1.0, 0.5, 0.12) * pow(warm, 2.5) * breathe;
    col = tone(col * 1.1);
