local function kilobytes(field) return tonumber(readFile("/proc/self/status"):match(field .. ":%s*(%d+)")) end
local function residentKilobytes() return kilobytes("RssAnon") end

--- The script never asks for a collection, as a user's would not.
local function expectSteadyMemory(times, action)
  for i = 1, 100 do action(i) end
  local before = residentKilobytes()
  for i = 1, times do action(i) end
  local growth = residentKilobytes() - before
  print(("grew by %d kB"):format(growth))
  assert(growth < 1024)
end

test("StaysSteadyOverAMillionReads", function()
  local conn, _, model = open()
  expectSteadyMemory(1000000, function() conn:getDataByName("gain", model) end)
end)

test("StaysSteadyOverOpensAndCloses", function()
  local _, source, model = open()
  expectSteadyMemory(100000, function() cache.CacheConnection.createConnection({source}, model):closeConnection() end)
end)

test("StaysSteadyOverEvictions", function()
  local model, manager = rk.zero.Model(), cachemgr.DataCacheManager.getInstance()
  local sources = {sourceOf("Plant", model), sourceOf("Tyres", model)}
  manager:tmp_setMemoryUsageThreshold(1)
  expectSteadyMemory(10000, function(i)
    cache.CacheConnection.createConnection({sources[i % 2 + 1]}, model):closeConnection()
    assert(manager:tmp_getTotalCacheSize() == 2)
  end)
end)

test("RefusesAValueOfSharedTablesWithinItsOwnBound", function()
  local conn, source = open()
  local held <const> = ("x"):rep(64 << 20)
  local doubled = {1}
  for _ = 1, 60 do doubled = {doubled, doubled} end

  -- Whatever else the script holds, the value may take no more than a few hundred MB before it is refused.
  local before = kilobytes("VmRSS")
  expectIn(raises("host:error", conn.assignInVariable, conn, "doubled", doubled, source).message, "too large")
  local grown = kilobytes("VmHWM") - before
  print(("took up to %d MB"):format(grown >> 10))
  assert(grown < 384 << 10 and #held > 0)
end)

--- A value of many small parts, each an array of its own, takes little more than the bound of 64 MB before it is refused.
local function expectRefusedNearTheBound(value)
  local conn, source = open()
  -- The peak starts again from what the process holds now.
  writeFile("/proc/self/clear_refs", "5")
  local before = kilobytes("VmRSS")
  expectIn(raises("host:error", conn.assignInVariable, conn, "many", value, source).message, "too large")
  local grown = kilobytes("VmHWM") - before
  print(("took up to %d MB"):format(grown >> 10))
  assert(grown < 128 << 10)
end

local count = 2 << 20

local function copies(element)
  local list = {}
  for i = 1, count do list[i] = element end
  return list
end

test("RefusesAListOfCopiesOfOneValueNearTheBound", function() expectRefusedNearTheBound(copies({})) end)

test("RefusesAListOfCopiesOfObjectsNearTheBound", function()
  local model, sections, text = rk.zero.Model(), {}, {}
  for i = 1, 32 do text[i] = ('"S%d": {"x": %d}'):format(i, i) end
  writeFile("sections.json", "{" .. table.concat(text, ", ") .. "}")
  for i = 1, 32 do sections[i] = sourceOf("S" .. i, model, "sections.json") end
  local sources = cache.CacheConnection.createConnection(sections, model):getDataSourceClosure(model)
  assert(#sources == 32)
  expectRefusedNearTheBound(copies(sources))
end)

test("RefusesNumbersThatBecomeCellsNearTheBound", function()
  local list = copies(1.5)
  list[count] = {}
  expectRefusedNearTheBound(list)
end)

test("RefusesAStructureOfManyFieldsNearTheBound", function()
  local fields = {}
  for i = 1, count // 2 do fields["field" .. i] = true end
  expectRefusedNearTheBound(fields)
end)
