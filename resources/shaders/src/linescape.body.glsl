// A wireframe landscape rolling slowly towards a dusky horizon.
//@main
    vec2 uv = centered();
    float horizon = 0.12;
    vec3 col = mix(vec3(0.18, 0.06, 0.2), vec3(0.02, 0.02, 0.06), smoothstep(horizon, 0.5, uv.y));
    col += vec3(0.9, 0.4, 0.3) * exp(-length((uv - vec2(0.0, horizon + 0.08)) * vec2(0.7, 1.4)) * 5.0) * 0.35;
    float depthY = horizon - uv.y;
    if (depthY > 0.0) {
        float z = 0.35 / depthY;
        float x = uv.x * z;
        float travel = loopTime() * 0.25;
        float zz = z + travel;
        // The ground repeats every 300 units of depth (the travel of one clock
        // loop); its last 30 units blend into its first so no depth line breaks.
        float zr = mod(zz, 300.0);
        float height = fbm(vec2(x * 0.5, zr * 0.5), 3);
        float seam = smoothstep(270.0, 300.0, zr);
        if (seam > 0.0) height = mix(height, fbm(vec2(x * 0.5, (zr - 300.0) * 0.5), 3), seam);
        float rowCoord = zz * 2.0 + height * 2.5;
        float colCoord = x * 2.0;
        float rw = fwidth(rowCoord), cw = fwidth(colCoord);
        float row = 1.0 - smoothstep(0.5 * rw, 1.5 * rw, abs(fract(rowCoord + 0.5) - 0.5));
        float colL = 1.0 - smoothstep(0.5 * cw, 1.5 * cw, abs(fract(colCoord + 0.5) - 0.5));
        float fade = exp(-z * 0.08);
        vec3 lineCol = mix(vec3(0.9, 0.3, 0.7), vec3(0.3, 0.6, 1.0), smoothstep(0.0, 0.4, depthY));
        col = mix(vec3(0.02, 0.01, 0.04), col, exp(-depthY * 30.0) * 0.6);
        col += lineCol * max(row, colL) * fade * 0.7 * (1.0 + 0.6 * aBass());
    }
