-- usage: qvhost RunExamples.lua PAGE
-- Runs the Lua blocks of a Markdown page as one script, so that each can build on those before it. All other lines are
-- left empty, and an error therefore names the line of the page.

local page = ...
local lines, inBlock, blocks = {}, false, 0
for line in io.lines(page) do
  local fence = line:match("^%s*```(%w*)")
  if fence then inBlock = fence == "lua" end
  if fence == "lua" then blocks = blocks + 1 end
  lines[#lines + 1] = inBlock and not fence and line or ""
end

assert(blocks > 0, page .. " has no Lua example.")
assert(load(table.concat(lines, "\n"), "@" .. page))()
