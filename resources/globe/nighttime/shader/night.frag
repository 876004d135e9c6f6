// The night globe: the day picture lit by the sun on the day side, the city lights on the
// night side, blended over a twilight band of about 6 degrees either side of the terminator.
uniform sampler2D EarthDay;
uniform sampler2D EarthNight;
uniform vec3 LightPosition; // the sun, model space

varying vec3 vPosition;
varying vec3 vNormal;
varying vec2 vTexCoord;

void main()
{
    vec3 normal = normalize(vNormal);
    vec3 toSun = normalize(LightPosition - vPosition);
    float cosine = dot(normal, toSun);
    const float twilight = 0.1045; // sin(6 degrees)
    vec3 day = texture2D(EarthDay, vTexCoord).rgb * max(cosine, 0.0);
    vec3 night = texture2D(EarthNight, vTexCoord).rgb;
    float dayShare = smoothstep(-twilight, twilight, cosine);
    gl_FragColor = vec4(mix(night, day, dayShare), 1.0);
}
