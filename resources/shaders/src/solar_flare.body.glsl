// A spiral vortex of warm light drawing slowly towards its dark eye.
//@main
    vec2 uv = centered();
    float r = length(uv) + 1e-4;
    float a = atan(uv.y, uv.x);
    float lr = log(r);
    float s1 = 0.5 + 0.5 * cos(a * 3.0 + lr * 5.0 + cyc(24.0));
    float s2 = 0.5 + 0.5 * cos(a * 5.0 - lr * 9.0 + cyc(40.0) + 0.8 * sin(a * 2.0 + lr * 3.0 - cyc(6.0)));
    float s3 = 0.5 + 0.5 * cos(a * 8.0 + lr * 14.0 + cyc(57.0));
    float swirl = pow(s1, 3.0) * 0.7 + pow(s2, 4.0) * 0.45 + pow(s3, 6.0) * 0.2;
    float eye = smoothstep(0.04, 0.2 + 0.03 * aBass(), r);
    float fall = exp(-r * 1.3);
    vec3 warm = mix(vec3(1.0, 0.55, 0.2), vec3(0.75, 0.15, 0.45), smoothstep(0.05, 0.8, r));
    vec3 col = vec3(0.03, 0.01, 0.04) + warm * swirl * eye * fall * 0.8;
    col += vec3(0.9, 0.4, 0.2) * exp(-abs(r - 0.2) * 18.0) * 0.12 * eye;
