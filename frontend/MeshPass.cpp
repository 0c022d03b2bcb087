/*
 * Draws batches of primitive shapes with instancing. init() compiles the shader, uploads one fixed
 * mesh per shape and records in each vertex array how to read both that mesh and a single instance
 * buffer shared by all shapes. draw() then refills that buffer for each batch and issues one call.
 * init() must succeed first, and the same GL context must be current for init(), draw() and
 * destruction.
 */
#include "frontend/MeshPass.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <vector>

#include "frontend/Primitives.hpp"

namespace frontend {

namespace {

// A mat4 attribute takes four locations, so model fills 3 to 6 and color starts at 7. These
// numbers must match the attribute setup in init(). The texture vector holds the offset in xy and
// the scale in zw.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in mat4 model;
layout(location = 7) in vec4 color;
layout(location = 8) in vec4 texture;
layout(location = 9) in float textured;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec2 surfaceUv;
out vec4 tint;
out float hasTexture;
void main() {
    gl_Position = viewProjection * model * vec4(position, 1.0);
    worldNormal = mat3(model) * normal;
    surfaceUv = uv * texture.zw + texture.xy;
    tint = color;
    hasTexture = textured;
}
)";

// Textures have no pixels in this game's data; a textured surface shows a soft stripe
// pattern that moves with the texture offset, so scrolling roads look like motion.
const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
in vec2 surfaceUv;
in vec4 tint;
in float hasTexture;
uniform vec3 lightDirection;
out vec4 fragColor;
void main() {
    vec3 n = normalize(worldNormal);
    float diffuse = abs(dot(n, -lightDirection));
    float light = 0.45 + 0.55 * diffuse;
    float pattern = 1.0;
    if (hasTexture > 0.5) pattern = 0.88 + 0.12 * step(0.5, fract(surfaceUv.y * 4.0));
    fragColor = vec4(tint.rgb * light * pattern, tint.a);
}
)";

}  // namespace

// Zero names are skipped, which covers shapes without a mesh and an init() that failed early or
// never ran.
MeshPass::~MeshPass() {
    for (auto& s : shapes_) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        if (s.vertices) glDeleteBuffers(1, &s.vertices);
    }
    if (instances_) glDeleteBuffers(1, &instances_);
}

bool MeshPass::init(std::string& error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    viewProjection_ = program_.uniform("viewProjection");
    lightDirection_ = program_.uniform("lightDirection");
    glGenBuffers(1, &instances_);
    for (size_t i = 0; i < shapes_.size(); ++i) {
        // The array index is the enum's value, and draw() looks shapes up the same way, so kShapes
        // has to cover the values a batch may carry.
        const MeshData mesh = Primitives::build(static_cast<engine::PrimitiveShape>(i));
        radii_[i] = mesh.boundingRadius();
        // A shape without vertices keeps vao at 0, the mark by which draw() skips it. Its radius
        // has already been stored as 0.
        if (mesh.vertices.empty()) continue;
        Shape& s = shapes_[i];
        s.count = static_cast<GLsizei>(mesh.vertices.size());
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));

        // glVertexAttribPointer records the buffer bound at the time of the call. Locations 0 to 2
        // therefore stay tied to the mesh, while those set from here on read the instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        const auto istride = static_cast<GLsizei>(sizeof(MeshInstance));
        // One attribute per matrix column, each four floats: column 2 goes to location 5, two Vec4
        // sizes past the start of model.
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(3 + c);
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, istride,
                                  reinterpret_cast<void*>(offsetof(MeshInstance, model) + c * sizeof(engine::Vec4)));
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(3 + c, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(7, 1);
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>(offsetof(MeshInstance, texture)));
        glVertexAttribDivisor(8, 1);
        glEnableVertexAttribArray(9);
        // The byte is converted without normalising, so 1 reaches the shader as 1.0 and passes its
        // 0.5 test. Normalised, it would arrive as 1/255 and fail.
        glVertexAttribPointer(9, 1, GL_UNSIGNED_BYTE, GL_FALSE, istride,
                              reinterpret_cast<void*>(offsetof(MeshInstance, textured)));
        glVertexAttribDivisor(9, 1);
    }
    glBindVertexArray(0);
    return true;
}

int MeshPass::draw(const DrawList& list, const CameraView& view) {
    glEnable(GL_DEPTH_TEST);
    // Both sides of a triangle are drawn, and the shader takes the absolute value of the light's
    // dot product, so a surface is lit alike from front and back.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    const engine::Mat4 vp = view.viewProjection();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(vp));
    const engine::Vec3 light = glm::normalize(engine::Vec3{0.4f, -1.0f, 0.35f});
    glUniform3f(lightDirection_, light.x, light.y, light.z);
    int calls = 0;
    // The GL_ARRAY_BUFFER binding is not part of a vertex array's state, so it survives the
    // glBindVertexArray calls in the loop and one bind serves every batch.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (const MeshBatch& batch : list.batches()) {
        const Shape& s = shapes_[static_cast<size_t>(batch.shape)];
        if (!s.vao) continue;
        // New storage for each batch keeps the buffer's name, so the vertex arrays stay valid, and
        // draws already issued still use their old data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        glBindVertexArray(s.vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, s.count, static_cast<GLsizei>(batch.instances.size()));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace frontend
