// A black hole seen edge-on: its glowing disc wraps over and under the shadow.
//@main
    vec2 uv = centered() * rot(-0.12);
    float px = 1.5 / iResolution.y;
    float r = length(uv);
    float shadow = 0.17;
    vec2 d = vec2(uv.x, uv.y / 0.14);
    float rho = length(d);
    float phi = atan(d.y, d.x);
    float texture1 = fbm(vec2(rho * 6.0, 0.0) + 3.0 * vec2(cos(phi - cyc(20.0)), sin(phi - cyc(20.0))), 4);
    float disc = smoothstep(0.2, 0.26, rho) * exp(-(rho - 0.24) * 2.2) * smoothstep(1.6, 0.6, rho);
    float doppler = 0.6 + 0.4 * cos(phi);
    vec3 warm = mix(vec3(1.0, 0.78, 0.45), vec3(0.85, 0.3, 0.12), smoothstep(0.25, 0.9, rho));
    vec3 discCol = warm * disc * (0.3 + 0.9 * texture1) * doppler;
    float ringR = shadow * 1.25;
    float a = atan(uv.y, uv.x);
    float arcTex = 0.6 + 0.4 * vnoise(vec2(a * 3.0 / PI, 0.0) * 3.0 + 2.0 * vec2(cos(cyc(15.0)), sin(cyc(15.0))));
    float arc = exp(-abs(r - ringR) * 22.0) * arcTex * (0.55 + 0.45 * smoothstep(-0.2, 0.2, uv.y * uv.y * 10.0));
    float photon = exp(-abs(r - shadow * 1.03) / (px + 0.002)) * 0.5;
    vec3 col = vec3(0.006, 0.006, 0.014) + vec3(0.9, 0.9, 1.0) * starField(uv + drift(1.0, 0.2), 50.0) * 0.6;
    col += vec3(1.0, 0.7, 0.4) * (arc * 0.55 + photon) * (1.0 + 0.5 * aBass());
    col *= smoothstep(shadow - px, shadow + px, r);
    float front = step(d.y, 0.0);
    col = mix(col + discCol, discCol + col * (1.0 - disc), front * smoothstep(0.0, 0.1, disc));
