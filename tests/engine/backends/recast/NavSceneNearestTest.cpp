// The nearest polygon as a scene finds it (a small search round the point first, the
// wide one when that cannot be sure) against Detour's own wide search, over floors at
// several heights, a ramp between them and points above, below, beside and off them:
// the same polygon and the same point every time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/recast/NavMeshBake.h"
#include "engine/backends/recast/NavScene.h"
#include "engine/backends/recast/NavTestGeometry.h"

namespace engine {
namespace {

TEST(NavSceneNearest, AgreesWithTheWideSearchEverywhere) {
  navtest::Soup soup;
  soup.addFloor(-10, -10, 10, 10);     // the ground
  soup.addFloor(-4, -4, 4, 4, 2.6f);   // a deck over its middle, more than a climb up
  soup.addFloor(12, -3, 16, 3, 0.3f);  // a step, within a climb
  soup.addFloor(20, -3, 24, 3, 6.0f);  // a roof far above everything
  const auto base = static_cast<uint32_t>(soup.vertices.size());  // a ramp up to x 30
  soup.vertices.insert(soup.vertices.end(), {{24, 0, -3}, {30, 3, -3}, {30, 3, 3}, {24, 0, 3}});
  soup.indices.insert(soup.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  NavBakeDef def;
  def.name = "nearest";
  def.vertices = soup.vertices;
  def.indices = soup.indices;
  BakedNavMesh baked = bakeNavMesh(def);
  ASSERT_EQ(baked.status, NavBakeStatus::Ok) << baked.message;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(query->init(baked.mesh.get(), 2048)));
  NavScene scene("nearest", std::move(baked.mesh));
  dtQueryFilter filter;
  filter.setIncludeFlags(kNavWalkableFlag);
  filter.setExcludeFlags(0);

  int checked = 0, overFloor = 0;
  for (const glm::vec3 extents : {glm::vec3(5, 10, 5), glm::vec3(2, 4, 2), glm::vec3(1, 1, 1)})
    for (float x = -12; x <= 32; x += 0.7f)
      for (float z = -5; z <= 5; z += 1.3f)
        for (float y :
             {-3.0f, -0.2f, 0.0f, 0.25f, 0.5f, 1.0f, 1.4f, 2.2f, 2.7f, 3.5f, 5.5f, 9.0f}) {
          const glm::vec3 p(x, y, z);
          dtPolyRef wantRef = 0;
          glm::vec3 want(0.0f);
          bool wantOver = false;
          query->findNearestPoly(&p.x, &extents.x, &filter, &wantRef, &want.x, &wantOver);
          dtPolyRef ref = 0;
          glm::vec3 got(0.0f);
          bool over = false;
          const bool found = scene.nearest(p, extents, ref, got, &over);
          ASSERT_EQ(found, wantRef != 0) << x << " " << y << " " << z;
          if (!found) continue;
          ASSERT_EQ(ref, wantRef) << x << " " << y << " " << z << " extents " << extents.x;
          ASSERT_EQ(got, want) << x << " " << y << " " << z;
          ASSERT_EQ(over, wantOver) << x << " " << y << " " << z;
          ++checked;
          overFloor += wantOver ? 1 : 0;
        }
  dtFreeNavMeshQuery(query);
  EXPECT_GT(checked, 1000);
  EXPECT_GT(overFloor, 500) << "most points stand over a floor, where the small search answers";
}

}  // namespace
}  // namespace engine
