// Polished liquid metal rolling in slow swells that mirror a soft studio sky.
float height(vec2 p) {
    return sin(p.x * 1.3 + sin(p.y * 1.7 + cyc(9.0)) + cyc(7.0)) * 0.5
         + sin(p.y * 1.1 + sin(p.x * 1.5 - cyc(11.0)) - cyc(6.0)) * 0.5
         + sin((p.x + p.y) * 2.1 + cyc(13.0)) * 0.2;
}
//@main
    vec2 uv = centered();
    vec2 p = uv * 4.5;
    float e = 0.01;
    float h = height(p);
    vec3 n = normalize(vec3(height(p - vec2(e, 0.0)) - height(p + vec2(e, 0.0)),
                            height(p - vec2(0.0, e)) - height(p + vec2(0.0, e)), 0.05));
    vec3 ref = reflect(vec3(0.0, 0.0, -1.0), n);
    float sky = 0.5 + 0.5 * ref.y;
    vec3 env = mix(vec3(0.08, 0.09, 0.11), vec3(0.7, 0.74, 0.8), smoothstep(0.2, 0.9, sky));
    env += vec3(0.5, 0.5, 0.55) * exp(-abs(ref.y - 0.3) * 10.0) * 0.5;
    env = mix(env, env * vec3(0.75, 0.85, 1.1), 0.5 + 0.5 * ref.x);
    float specular = pow(max(dot(ref, normalize(vec3(0.4, 0.6, 0.7))), 0.0), 40.0);
    vec3 col = env * (0.65 + 0.1 * h) + specular * 0.5 * (1.0 + aBass());
    col *= 0.8;
