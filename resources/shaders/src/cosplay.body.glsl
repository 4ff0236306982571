// Playful pop-art halftone dots trading costumes of colour.
//@main
    vec2 uv = centered();
    float scale = 8.0;
    vec3 col = vec3(0.06, 0.04, 0.08);
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        vec2 q = rot(0.3 + fi * 0.52) * uv * scale;
        vec2 f = fract(q) - 0.5;
        vec2 cell = floor(q);
        vec2 c = (rot(-(0.3 + fi * 0.52)) * (cell + 0.5)) / scale;
        float tone1 = 0.5 + 0.5 * sin(c.x * 3.0 + fi * 2.0 + cyc(6.0 + fi)) * cos(c.y * 2.5 - fi + cyc(5.0));
        float radius = 0.45 * sqrt(tone1) * (1.0 + 0.15 * aBass());
        float px = scale * 1.5 / iResolution.y;
        float dot1 = 1.0 - smoothstep(radius - px, radius, length(f));
        vec3 ink = fi < 0.5 ? vec3(0.85, 0.25, 0.5) : (fi < 1.5 ? vec3(0.2, 0.65, 0.8) : vec3(0.9, 0.75, 0.25));
        col += ink * dot1 * 0.22;
    }
