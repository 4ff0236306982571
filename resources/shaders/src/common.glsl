// Helpers shared by the built-in effects.
const float PI = 3.14159265;
const float TAU = 6.28318531;

// The effect clock wraps every LOOP seconds to keep float precision over hours
// of running. Every time-dependent phase completes a whole number of turns per
// loop (cyc), so the wrap is seamless.
const float LOOP = 1200.0;
float loopTime() { return mod(iTime, LOOP); }
float cyc(float turns) { return TAU * turns * loopTime() / LOOP; }
// Slow drift along a large circle: straight on screen, closed over the loop.
vec2 drift(float turns, float radius) {
    float a = cyc(turns);
    return radius * vec2(cos(a), sin(a));
}

// Pixel position, centred, 1.0 = the target's height.
vec2 centered() { return (gl_FragCoord.xy - 0.5 * iResolution.xy) / iResolution.y; }

// Audio levels scaled by the effect's reaction strength (0 while reaction is off).
float aBass() { return iAudioBass * uAudioReactStrength; }
float aMid() { return iAudioMid * uAudioReactStrength; }
float aTreble() { return iAudioTreble * uAudioReactStrength; }
float aVol() { return iAudioVolume * uAudioReactStrength; }

mat2 rot(float a) {
    float c = cos(a), s = sin(a);
    return mat2(c, s, -s, c);
}

uint mixBits(uint x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Hashes of an integer lattice point (the argument is floored), in [0, 1).
float hash12(vec2 p) {
    uvec2 q = uvec2(ivec2(floor(p)) + 65536);
    return float(mixBits(q.x + mixBits(q.y)) >> 8) / 16777216.0;
}
vec2 hash22(vec2 p) {
    uvec2 q = uvec2(ivec2(floor(p)) + 65536);
    uint h = mixBits(q.x + mixBits(q.y));
    return vec2(float(h >> 8), float(mixBits(h) >> 8)) / 16777216.0;
}
float hash11(float x) { return float(mixBits(uint(int(floor(x)) + 65536)) >> 8) / 16777216.0; }

// Value noise with a smooth (quintic) fade, in [0, 1).
float vnoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float a = hash12(i);
    float b = hash12(i + vec2(1.0, 0.0));
    float c = hash12(i + vec2(0.0, 1.0));
    float d = hash12(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

// Fractal sum of `octaves` noise layers (at most 6), in about [0, 1).
float fbm(vec2 p, int octaves) {
    float sum = 0.0, amp = 0.5, norm = 0.0;
    mat2 m = mat2(1.6, 1.2, -1.2, 1.6);
    for (int i = 0; i < 6; ++i) {
        if (i >= octaves) break;
        sum += amp * vnoise(p);
        norm += amp;
        p = m * p + 17.3;
        amp *= 0.5;
    }
    return sum / norm;
}

// Cosine colour ramp: a + b * cos(TAU * (c * t + d)).
vec3 ramp(float t, vec3 a, vec3 b, vec3 c, vec3 d) { return a + b * cos(TAU * (c * t + d)); }

// Soft tone curve that keeps highlights below white.
vec3 tone(vec3 c) { return 1.0 - exp(-max(c, 0.0)); }

// Sparse stars on a jittered grid of `scale` cells per unit, about 1.5 px wide
// at any target size, each twinkling gently on its own whole-turn period.
float starField(vec2 p, float scale) {
    p *= scale;
    vec2 cell = floor(p);
    vec2 h = hash22(cell);
    vec2 f = fract(p) - 0.25 - 0.5 * h;
    float rc = scale * 1.3 / iResolution.y;
    float bright = smoothstep(0.82, 1.0, h.x) * (0.4 + 0.6 * h.y);
    float twinkle = 0.75 + 0.25 * sin(cyc(30.0 + floor(h.y * 30.0)) + h.x * TAU);
    return bright * twinkle * exp(-dot(f, f) / (rc * rc));
}
