// Streams of charged particles drifting sideways along bending field lines.
//@main
    vec2 uv = centered();
    vec3 col = vec3(0.004, 0.012, 0.03);
    float bend = 0.12 * sin(uv.x * 1.2 + cyc(5.0)) + 0.05 * sin(uv.x * 2.7 - cyc(8.0));
    float y = (uv.y - bend) * 9.0;
    float lane = floor(y);
    float fy = fract(y) - 0.5;
    float h = hash11(lane + 17.0);
    float line = exp(-fy * fy * 70.0) * (0.15 + 0.25 * h);
    float speed = (50.0 + 2.0 * floor(h * 35.0)) / 200.0;
    float s = uv.x * 6.0 - loopTime() * speed * 6.0;
    // Over one loop each lane moves a whole number of 72-cell periods.
    s = mod(s, 72.0);
    float cell = floor(s);
    float g = hash12(vec2(cell, lane));
    float f = fract(s);
    float ion = smoothstep(0.6, 1.0, g) * exp(-pow((f - 0.5) * 9.0, 2.0) - fy * fy * 60.0);
    vec3 blue = mix(vec3(0.15, 0.45, 0.95), vec3(0.3, 0.9, 0.85), h);
    col += blue * line * (0.6 + 0.4 * sin(cyc(13.0) + h * TAU));
    col += blue * ion * 1.3 * (1.0 + aTreble());
    col += vec3(0.06, 0.12, 0.25) * fbm(uv * 2.0 + drift(3.0, 2.0), 3) * 0.5;
