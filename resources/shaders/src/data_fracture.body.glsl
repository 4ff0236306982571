// Bands of data splitting and sliding apart in slow, quiet steps.
//@main
    vec2 uv = centered();
    float rows = 18.0;
    float row = floor((uv.y + 0.5) * rows);
    float step1 = floor(loopTime() / 4.0);
    float phase = fract(loopTime() / 4.0);
    float ease = smoothstep(0.0, 0.6, phase);
    float h0 = hash12(vec2(row, step1));
    float h1 = hash12(vec2(row, mod(step1 + 1.0, LOOP / 4.0)));
    float shift = mix(h0, h1, ease) - 0.5;
    float x = uv.x + shift * 0.4;
    float cols = 26.0;
    float cellX = floor(x * cols);
    float bits = hash12(vec2(cellX, row + 91.0));
    float fy = fract((uv.y + 0.5) * rows);
    float fx = fract(x * cols);
    float bar = step(0.15, fy) * step(fy, 0.85) * step(0.08, fx) * step(fx, 0.92 - 0.5 * bits);
    float on = step(0.45, bits);
    float bright = 0.5 + 0.5 * sin(cyc(20.0) + row * 0.9 + cellX * 0.2);
    vec3 c = mix(vec3(0.1, 0.5, 0.75), vec3(0.6, 0.85, 0.95), step(0.92, bits));
    vec3 col = vec3(0.012, 0.02, 0.035) + c * bar * on * (0.2 + 0.3 * bright) * (1.0 + 0.6 * aMid());
    float seam = exp(-abs(fy - 0.5) * 30.0) * abs(h1 - h0) * (1.0 - ease) * 0.3;
    col += vec3(0.3, 0.7, 0.9) * seam;
