// A lattice of small crosses turning and brightening in slow diagonal waves.
//@main
    vec2 uv = centered();
    float px = 1.5 / iResolution.y;
    float scale = 9.0;
    vec2 p = uv * scale + drift(1.0, 6.0);
    vec2 cell = floor(p);
    vec2 f = fract(p) - 0.5;
    float wave = 0.5 + 0.5 * sin(dot(cell, vec2(0.35, 0.22)) - cyc(40.0));
    float wave2 = 0.5 + 0.5 * sin(dot(cell, vec2(-0.18, 0.3)) + cyc(27.0));
    vec2 q = rot(wave * PI * 0.5) * f;
    float len = 0.22 + 0.12 * wave2 + 0.05 * aBass();
    float w = 0.035;
    float armA = max(abs(q.x) - len, abs(q.y) - w);
    float armB = max(abs(q.y) - len, abs(q.x) - w);
    float d = min(armA, armB) / scale;
    float shape = 1.0 - smoothstep(-px * 0.5, px, d);
    float glow = exp(-max(d, 0.0) * scale * 10.0) * 0.25;
    vec3 c = mix(vec3(0.15, 0.35, 0.75), vec3(0.3, 0.85, 0.9), wave);
    vec3 col = vec3(0.01, 0.02, 0.04) + c * (shape * (0.35 + 0.65 * wave) + glow * wave);
