// A green circuit board of curving traces with signals gliding along them.
//@main
    vec2 uv = centered();
    float scale = 8.0;
    vec2 p = uv * scale + drift(1.0, 5.0);
    vec2 cell = floor(p);
    vec2 f = fract(p);
    float h = hash12(cell);
    if (h > 0.5) f.x = 1.0 - f.x;
    float d1 = length(f);
    float d2 = length(f - 1.0);
    float r = min(abs(d1 - 0.5), abs(d2 - 0.5));
    float along = d1 < d2 ? atan(f.y, f.x) : atan(1.0 - f.y, 1.0 - f.x);
    float px = scale * 1.5 / iResolution.y;
    float trace = 1.0 - smoothstep(0.05, 0.05 + px, r);
    float pad = (1.0 - smoothstep(0.1, 0.1 + px, length(f - vec2(0.5, 0.0)))) * step(0.8, hash12(cell + 3.0));
    float signal = pow(0.5 + 0.5 * sin(along * 4.0 + (cell.x + cell.y) * 1.7 - cyc(80.0)), 16.0);
    vec3 board = vec3(0.01, 0.05, 0.035) + vec3(0.0, 0.03, 0.02) * vnoise(p * 3.0);
    vec3 col = board + vec3(0.12, 0.42, 0.28) * trace * 0.6 + vec3(0.5, 0.45, 0.2) * pad * 0.5;
    col += vec3(0.55, 1.0, 0.7) * trace * signal * step(0.35, hash12(cell + 7.0)) * (0.6 + 0.6 * aMid());
