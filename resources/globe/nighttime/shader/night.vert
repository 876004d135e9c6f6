// The night globe: position and normal in model space for the fragment program, and the
// texture coordinate of unit 0 (both pictures share it).
varying vec3 vPosition;
varying vec3 vNormal;
varying vec2 vTexCoord;

void main()
{
    vPosition = gl_Vertex.xyz;
    vNormal = gl_Normal;
    vTexCoord = gl_MultiTexCoord0.st;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
