/*
 * Rotates its object a little each frame. Scaling by frame time keeps the rate steady: 0.5 at 60
 * fps turns about 0.48 degrees.
 */
#include "components/BenchSpinner.h"

#include "platform/core/Maths.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace bench {

using namespace platform;

void BenchSpinner::Reflect(TypeBuilder<BenchSpinner>& b) {
    b.Field("speed", &BenchSpinner::speed);
}

void BenchSpinner::Update() {
    transform()->Rotate(Vector3(0, 1, 0), Time::deltaTime * speed * Mathf::Rad2Deg, Space::World);
}

}  // namespace bench
