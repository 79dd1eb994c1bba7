#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id never resolves
    std::vector<uint32_t> freeList;
    uint64_t nextSerial = 1;
};

Registry& Reg() {
    // Never destroyed: objects held by other function-level statics (the prefab cache) may be
    // destroyed at exit after it would be, and still unregister here.
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

void Object::Register() {
    Registry& r = Reg();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    serial_ = r.nextSerial++;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    r.freeList.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    Registry& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace platform
