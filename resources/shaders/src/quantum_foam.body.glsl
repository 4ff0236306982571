// Space at its finest grain: soft cells of light bubbling and shimmering.
// One layer of bubbles on a grid of `scale` cells: each bubble swells and
// shrinks on its own period, a soft bright rim around a faint inside.
vec3 bubbles(vec2 p, float scale, float seed) {
    p *= scale;
    vec2 cell = floor(p);
    vec2 h = hash22(cell + seed);
    if (h.x < 0.25) return vec3(0.0);  // some cells stay empty
    vec2 centre = cell + 0.5 + 0.2 * (h - 0.5);
    float grow = 0.5 + 0.5 * sin(cyc(7.0 + floor(h.y * 9.0)) + h.x * TAU);
    float r = 0.1 + 0.26 * grow;
    float d = length(p - centre);
    float px = scale * 1.5 / iResolution.y;
    float rim = exp(-abs(d - r) / (px + 0.03 * r));
    float inside = smoothstep(r + px, r - 0.1, d) * 0.25;
    vec3 tint = mix(vec3(0.35, 0.3, 0.95), vec3(0.25, 0.8, 0.9), h.y);
    // Bubbles glow brightest while small and fade as they swell to burst.
    return tint * (rim * 0.8 + inside) * (1.0 - 0.6 * grow);
}
//@main
    vec2 uv = centered();
    // The foam rises slowly and wobbles; three sizes of bubbles overlap.
    vec2 p = uv + drift(1.0, 6.0) * vec2(0.3, 1.0);
    p.x += 0.03 * sin(uv.y * 6.0 + cyc(13.0));
    vec3 col = vec3(0.01, 0.008, 0.03);
    col += bubbles(p, 5.0, 0.0) * 0.7;
    col += bubbles(p * rot(0.6) + 3.1, 9.0, 17.0) * 0.55;
    col += bubbles(p * rot(-0.4) + 7.7, 16.0, 41.0) * 0.4;
    float shimmer = 0.85 + 0.15 * sin(cyc(40.0) + uv.x * 9.0 + uv.y * 7.0);
    col *= 1.3 * shimmer * (1.0 + 0.8 * aMid());
