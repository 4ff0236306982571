// A low-poly mesh whose vertices wander restlessly, its facets shifting shade as they tilt.
vec2 nodeAt(vec2 cell) {
    vec2 h = hash22(cell);
    return cell + 0.4 * vec2(sin(cyc(14.0 + floor(h.x * 8.0)) + h.y * TAU), cos(cyc(12.0 + floor(h.y * 8.0)) + h.x * TAU));
}
float edgeFn(vec2 p, vec2 a, vec2 b) {
    vec2 e = b - a;
    return (e.x * (p.y - a.y) - e.y * (p.x - a.x)) * inversesqrt(dot(e, e));
}
//@main
    vec2 uv = centered();
    float scale = 4.0;
    // The mesh turns slowly as a whole while every vertex wanders.
    vec2 p = rot(0.25 * sin(cyc(2.0))) * uv * scale + drift(1.0, 4.0);
    // Vertices move less than half a cell, so the two cells on the near side
    // in each direction hold the triangle under the pixel.
    vec2 origin = floor(p - 0.5);
    vec2 n[9];
    float nearest = 9.0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            n[j * 3 + i] = nodeAt(origin + vec2(i, j));
            nearest = min(nearest, length(p - n[j * 3 + i]));
        }
    float best = -9.0;
    vec3 tri = vec3(0.0);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            vec2 n00 = n[j * 3 + i], n10 = n[j * 3 + i + 1];
            vec2 n01 = n[j * 3 + i + 3], n11 = n[j * 3 + i + 4];
            vec2 c = origin + vec2(i, j);
            float inA = min(min(edgeFn(p, n00, n10), edgeFn(p, n10, n11)), edgeFn(p, n11, n00));
            float inB = min(min(edgeFn(p, n00, n11), edgeFn(p, n11, n01)), edgeFn(p, n01, n00));
            if (inA > best) { best = inA; tri = vec3(c, 0.0); }
            if (inB > best) { best = inB; tri = vec3(c, 1.0); }
        }
    }
    // Dim facets behind a bright wireframe whose vertices glow as points.
    float h = hash12(tri.xy * 2.0 + tri.z);
    float tilt = 0.5 + 0.5 * sin(cyc(6.0 + floor(h * 5.0)) + h * TAU);
    vec3 face = mix(vec3(0.08, 0.05, 0.16), vec3(0.26, 0.14, 0.3), tilt);
    face = mix(face, vec3(0.08, 0.16, 0.28), h * 0.5);
    float px = scale * 1.4 / iResolution.y;
    float edge = exp(-max(best, 0.0) / px);
    float node = exp(-nearest / (px * 2.5)) + 0.35 * exp(-nearest / (px * 9.0));
    vec3 col = face * 0.7 + vec3(0.55, 0.6, 1.0) * edge * 0.55;
    col += vec3(0.95, 0.85, 1.0) * node * 0.8 * (1.0 + 0.4 * aMid());
